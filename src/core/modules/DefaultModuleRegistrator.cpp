/*
 * Takes modules from registration to a finished start. addModule() files a module by name, hands
 * its dependencies to the solver and subscribes to its report; startInitialization() then fixes
 * the order and starts the first module. From there the reports drive the chain: each one files
 * the module's services and starts the next module, until the context event goes out. A repeated
 * initialisation uses a listener of its own, so it does not move the index of that chain.
 */
#include "core/modules/DefaultModuleRegistrator.h"

#include <algorithm>
#include <typeinfo>

#include "core/DebugTrace.h"
#include "core/JoinTexts.h"
#include "core/app/ApplicationContextEvent.h"
#include "core/modules/IModule.h"
#include "core/modules/IModuleInfo.h"
#include "core/modules/ModuleEvent.h"
#include "core/modules/ModuleState.h"
#include "core/modules/exceptions/DuplicateModuleError.h"
#include "core/modules/exceptions/MissedModulesError.h"
#include "core/modules/exceptions/WrongStateError.h"
#include "platform/events/TypeName.h"

namespace pelloria {

namespace {

std::string className(const IModule& module) { return platform::TypeName::qualified(typeid(module)); }

// The information is not checked here; addModule() refuses a module without it.
const std::string& nameOf(const IModule& module) { return module.getModuleInfo()->getName(); }

ModuleState& stateOf(const IModule& module) { return *module.getModuleInfo()->getModuleState(); }

bool isWithErrors(const platform::Event& event) {
  return event.type() == ModuleEvent::EVENT_MODULE_INITIALIZED_WITH_ERRORS;
}

void listenForReport(IModule& module, const platform::Listener& listener) {
  module.addEventListener(ModuleEvent::EVENT_MODULE_INITIALIZED, listener);
  module.addEventListener(ModuleEvent::EVENT_MODULE_INITIALIZED_WITH_ERRORS, listener);
}

void stopListeningForReport(IModule& module, const platform::Listener& listener) {
  module.removeEventListener(ModuleEvent::EVENT_MODULE_INITIALIZED, listener);
  module.removeEventListener(ModuleEvent::EVENT_MODULE_INITIALIZED_WITH_ERRORS, listener);
}

}  // namespace

// Both listeners are kept as members, so the one passed for removal is the very one that was
// added.
DefaultModuleRegistrator::DefaultModuleRegistrator()
    : _completionListener(platform::makeListener([this](platform::Event& event) { onModuleInitialized(event); })),
      _reinitListener(platform::makeListener([this](platform::Event& event) { onModuleReinitialized(event); })) {}

bool DefaultModuleRegistrator::addModule(const std::shared_ptr<IModule>& module) {
  if (_isInitializaionStarted)
    throw modules::WrongStateError("All modules already initialized. Adding new modules doesn't allowed");
  if (!module || !module->getModuleInfo()) return false;
  const auto info = module->getModuleInfo();
  // Thrown before anything is stored, so a duplicate leaves the map, the solver and the first
  // module untouched.
  if (_knownModules.get(info->getName())) throw modules::DuplicateModuleError("Duplication of the module " + info->getName());
  _knownModules.put(info->getName(), module);
  _solver.addModuleDependency(info->getName(), info->getDependencies());
  info->getModuleState()->setState(ModuleState::STATE_REGISTRED);
  listenForReport(*module, _completionListener);
  return true;
}

std::shared_ptr<IModule> DefaultModuleRegistrator::getModule(std::string_view name) const { return _knownModules.get(name); }

// Asks the modules themselves rather than the table of services, so a module can match before its
// report has arrived. The first match in key order wins.
std::shared_ptr<IModule> DefaultModuleRegistrator::getModuleFor(std::string_view interfaceName) const {
  for (const auto& module : knownModules())
    if (module->getRealization(interfaceName)) return module;
  return nullptr;
}

void DefaultModuleRegistrator::startInitialization(const std::shared_ptr<IApplicationContext>& context,
                                                   const std::shared_ptr<ParameterDictionary>& params) {
  if (_isInitializaionStarted)
    throw modules::WrongStateError("All modules already initialized. Twice initialization doesn't awailable");
  // Set before the checks below, so a start that throws still counts as started: later calls to
  // this method or to addModule() throw WrongStateError.
  _isInitializaionStarted = true;
  _ctx = context;
  // Null parameters become an empty dictionary, because runInitialize() dereferences the pointer.
  _params = params ? params : std::make_shared<ParameterDictionary>();
  // Must come before solve(): an unregistered dependency is never struck off there, so it would be
  // reported as a cycle instead of a missing module.
  validate();
  _solvedModules = _solver.solve();
  _idxProcessedModule = 0;
  if (_solvedModules.empty()) {
    initializeNext();  // nothing to wait for
    return;
  }
  // A module may report inside initialize(), and then the next one starts within this same call.
  // If all do so, the completion event is dispatched before startInitialization() returns, so its
  // listeners must be added beforehand.
  initializeModule(_solvedModules.front());
}

// Collects every missing name before throwing, each once: two modules that both lack "a" give
// "Missed 1 modules (a)".
void DefaultModuleRegistrator::validate() const {
  std::vector<std::string> missing;
  for (const auto& module : knownModules()) {
    DebugTrace::write("Module=" + className(*module) + "  name=" + nameOf(*module));
    for (const auto& dependency : module->getModuleInfo()->getDependencies())
      if (!_knownModules.get(dependency) && std::find(missing.begin(), missing.end(), dependency) == missing.end())
        missing.push_back(dependency);
  }
  if (!missing.empty())
    throw modules::MissedModulesError("Missed " + std::to_string(missing.size()) + " modules (" + joinTexts(missing, ",") +
                                      ")");
}

void DefaultModuleRegistrator::initializeModule(const std::string& name) {
  const auto module = _knownModules.get(name);
  // Set before initialize() runs, since onModuleInitialized() ignores a report from a module in
  // another state, and the report may come from inside that call.
  stateOf(*module).setState(ModuleState::STATE_INITIALIZING);
  DebugTrace::write("Start initialization of " + name + " module. Version=" + module->getModuleInfo()->getVersion());
  runInitialize(*module);
}

void DefaultModuleRegistrator::runInitialize(IModule& module) {
  // Taken before the call because acceptReport(), which measures from it, may run inside
  // initialize().
  _time = Clock::now();
  module.initialize(_ctx.lock(), *_params);
}

void DefaultModuleRegistrator::onModuleInitialized(platform::Event& event) {
  auto* module = dynamic_cast<IModule*>(event.currentTarget());
  // A report from a module whose turn has not come would skip the one still working (or,
  // before the start, run past the end of the order); it is ignored and the module stays
  // subscribed for its real report.
  if (!module || stateOf(*module).state() != ModuleState::STATE_INITIALIZING) return;
  // Completed before the next module starts, so the services of this one are already in the table
  // when a module that depends on it initialises.
  acceptReport(*module, event, _completionListener, " initialized");
  ++_idxProcessedModule;
  initializeNext();
}

void DefaultModuleRegistrator::initializeNext() {
  // With three modules the last report raises the index to 3, the test fails and the completion
  // event follows. An empty order gets there at once with index 0.
  if (_idxProcessedModule < _solvedModules.size()) {
    initializeModule(_solvedModules[_idxProcessedModule]);
    return;
  }
  DebugTrace::write("All modules already initialized");
  ApplicationContextEvent done(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED);
  dispatchEvent(done);
}

void DefaultModuleRegistrator::reinitModule(const std::shared_ptr<IModule>& module) {
  if (!module) return;
  // Subscribed again because acceptReport() removes the listener after each report, and before the
  // call because the report may come during it.
  listenForReport(*module, _reinitListener);
  runInitialize(*module);
}

void DefaultModuleRegistrator::onModuleReinitialized(platform::Event& event) {
  auto* module = dynamic_cast<IModule*>(event.currentTarget());
  if (!module) return;
  // The state and services are updated first, so listeners to the event below see the new ones.
  acceptReport(*module, event, _reinitListener, " reinitialized");
  ApplicationContextEvent done(ApplicationContextEvent::EVENT_MODULE_REINITIALIZED,
                               std::static_pointer_cast<IModule>(module->weak_from_this().lock()));
  dispatchEvent(done);
}

void DefaultModuleRegistrator::acceptReport(IModule& module, const platform::Event& event,
                                            const platform::Listener& listener, const char* verb) {
  // Removes the listener for both report types, whichever arrived, so one run is accepted once.
  stopListeningForReport(module, listener);
  const bool withErrors = isWithErrors(event);
  stateOf(module).setState(withErrors ? ModuleState::STATE_INITIALIZED_WITH_ERRORS : ModuleState::STATE_INITIALIZED);
  // Services are filed even after a report with errors. An empty realization is skipped, which
  // leaves the table as it was for that name.
  for (const auto& name : module.getInterfaces())
    if (auto service = module.getRealization(name)) _realizations.put(name, std::move(service));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _time).count();
  DebugTrace::write("Module " + nameOf(module) + verb + (withErrors ? " with errors" : ".") + ". Time = " +
                    std::to_string(ms) + " msc");
}

void DefaultModuleRegistrator::destroy() {
  // The loop runs over a copy that shares ownership, so each module outlives its own destroy()
  // call and the state change after it.
  for (const auto& module : knownModules()) {
    module->destroy();
    stateOf(*module).setState(ModuleState::STATE_UNREGISTRED);
  }
  _knownModules.clear();
}

Realization DefaultModuleRegistrator::getRealization(std::string_view interfaceName) const {
  return _realizations.get(interfaceName);
}

std::vector<std::shared_ptr<IModule>> DefaultModuleRegistrator::getModulesInitializedWithErrors() const {
  auto modules = knownModules();
  // Filters the local copy; the registry keeps all its modules.
  std::erase_if(modules, [](const auto& module) {
    return stateOf(*module).state() != ModuleState::STATE_INITIALIZED_WITH_ERRORS;
  });
  return modules;
}

std::vector<std::shared_ptr<IModule>> DefaultModuleRegistrator::knownModules() const {
  std::vector<std::shared_ptr<IModule>> modules;
  for (std::size_t i = 0; i < _knownModules.getKeysCount(); ++i) modules.push_back(_knownModules.get(_knownModules.getKeyAt(i)));
  return modules;
}

}  // namespace pelloria

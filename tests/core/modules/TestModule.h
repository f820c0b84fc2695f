/*
 * Provides a module whose way of reporting is chosen by the test, so a registry can be led through
 * immediate, late, double and faulty starts. initialize logs its entry, reports as chosen and logs
 * its return; with Later it stays silent until the test calls finish. Services handed to provide
 * are found again by interface name.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/modules/BaseModule.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria::testing {

// A module of a test: a name, its dependencies, the services it answers and how it reports.
class TestModule : public BaseModule {
 public:
  enum class Report { AtOnce, Later, WithErrors, Twice };

  TestModule(const std::string& name, std::vector<std::string> dependencies, std::vector<std::string>* log,
             Report report = Report::AtOnce)
      : _log(log), _report(report) {
    _info = std::make_shared<BaseModuleInfo>(name, "1.0.0", dependencies);
  }

  static std::shared_ptr<TestModule> make(const std::string& name, std::vector<std::string> dependencies,
                                          std::vector<std::string>* log, Report report = Report::AtOnce) {
    return std::make_shared<TestModule>(name, std::move(dependencies), log, report);
  }

  // A second call for one interface replaces the service.
  template <class Interface>
  void provide(std::shared_ptr<Interface> service) {
    // The name is listed only once, however often its service is replaced.
    if (!_services.contains(Interface::NAME)) _interfaces.push_back(Interface::NAME);
    _services[Interface::NAME] = Realization::of<Interface>(std::move(service));
  }

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override {
    // Keeps the address only, for comparison; the dictionary belongs to the caller.
    seenParams = &params;
    if (_log) _log->push_back("init " + _info->getName());
    // The report may start further modules before it returns, so their log entries can fall
    // between this module's init and return.
    if (_report == Report::AtOnce || _report == Report::Twice) finish();
    if (_report == Report::Twice) finish();
    if (_report == Report::WithErrors) handleModuleInitializationWithErrors();
    if (_log) _log->push_back("return " + _info->getName());
  }

  void finish() { handleModuleInitialization(); }

  Realization getRealization(std::string_view name) const override {
    const auto found = _services.find(std::string(name));
    // An unknown name gives an empty Realization, not an error.
    return found == _services.end() ? Realization{} : found->second;
  }

  void destroy() override {
    if (_log) _log->push_back("destroy " + _info->getName());
  }

  const ParameterDictionary* seenParams = nullptr;

 private:
  // Owned by the test and allowed to be null, in which case nothing is logged.
  std::vector<std::string>* _log;
  Report _report;
  std::map<std::string, Realization> _services;
};

}  // namespace pelloria::testing

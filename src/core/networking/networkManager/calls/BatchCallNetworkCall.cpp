/*
 * Collects service calls, sends those that need an answer as one request and hands the results
 * back. The order is add() for the calls, process() to settle which are answered from the cache,
 * skipped or sent, then execution. A slot in the queue carries a call's result from process() or
 * distribute() to answer(), which runs the callbacks. Completion and stop() both check finished()
 * first, so a batch that has ended does not answer again.
 */
#include "core/networking/networkManager/calls/BatchCallNetworkCall.h"

#include "core/networking/networkManager/BatchCallResult.h"
#include "core/networking/networkManager/NetworkCallTypes.h"

namespace pelloria::networking {

using platform::json::Value;

BatchCallNetworkCall::BatchCallNetworkCall()
    : AbstractPlatformNetworkCall(NetworkCallTypes::BATCH_CALL, {}, {}, false, false) {}

BatchCallNetworkCall::~BatchCallNetworkCall() = default;

// A null call fails the cast too and gives false. The queue is walked from newest to oldest, and
// the new call may mark older ones for deletion; those move to _absorbed, which keeps them alive
// with their callbacks.
bool BatchCallNetworkCall::add(const std::shared_ptr<INetworkCall>& call) {
  auto platformCall = std::dynamic_pointer_cast<AbstractPlatformNetworkCall>(call);
  if (!platformCall) return false;
  if (platformCall->batchOptimization()) {
    for (auto queued = _queued.rbegin(); queued != _queued.rend();) {
      platformCall->optimizeBatchCall(*queued->call);
      if (!queued->call->markedForDelete()) {
        ++queued;
        continue;
      }
      _absorbed[queued->call->id()].push_back(queued->call);
      // A reverse iterator's base() lies one past its element, hence the std::next. With A, B, C
      // queued and B erased, erase returns C's position, and its reverse is A, the next one to
      // visit.
      queued = std::make_reverse_iterator(_queued.erase(std::next(queued).base()));
    }
  }
  _queued.push_back({std::move(platformCall), nullptr});
  return true;
}

// Must run before the batch executes, since it builds _methods. A call whose hash equals the last
// one sent under its method name gets neither a slot nor a place in the request, so it hears a
// null result.
void BatchCallNetworkCall::process(CallCallback callback, const ResultCache& cachedResults, const SentData& sentData) {
  setCallback(std::move(callback));
  _methods = Value::array();
  for (auto& queued : _queued) {
    auto& call = *queued.call;
    if (call.useCachedData()) {
      if (const auto cached = cachedResults.find(call.hash()); cached != cachedResults.end()) {
        queued.slot = cached->second;
        continue;
      }
    }
    const auto sent = sentData.find(call.batchMethodName());
    if (call.preventDuplicateSends() && sent != sentData.end() && sent->second == call.hash()) continue;
    Value params = Value::array();
    for (const auto& pair : call.paramData()) params.push_back({{"Name", pair.key()}, {"Value", pair.value}});
    _methods.push_back({{"MethodName", call.batchMethodName()}, {"Params", std::move(params)}});
    queued.sent = true;
  }
}

void BatchCallNetworkCall::executeInternal() {
  setParams({KeyValuePair("methods", _methods)});
  AbstractPlatformNetworkCall::executeInternal();
}

void BatchCallNetworkCall::handleCallComplete(const std::optional<std::string>& text) {
  if (finished()) return;
  generateResultData(text);
  distribute(resultData());
  finishCall();
}

void BatchCallNetworkCall::distribute(const CallResult& reply) {
  const auto* batch = dynamic_cast<const BatchCallResult*>(reply.get());
  const auto* results = batch && batch->results ? &*batch->results : nullptr;
  // Counts sent calls only, matching the order of _methods. With A cached and B and C sent, B
  // takes result 0 and C result 1; if the reply holds one result, C gets null.
  std::size_t position = 0;
  for (auto& queued : _queued) {
    if (queued.sent) {
      queued.slot = results && position < results->size() ? (*results)[position] : nullptr;
      ++position;
      // The reply of a batched call never passes through its own call: check its signature here.
      if (queued.slot) queued.call->verifyReply(*queued.slot);
    }
  }
  // A second pass, so that the slots are all filled and verified before the first callback runs.
  for (auto& queued : _queued) answer(queued);
}

void BatchCallNetworkCall::answer(Queued& queued) {
  const CallResult slot = queued.slot;
  const CallCallback callback = queued.call->callback();
  queued.call->setCallback({});  // each queued call hears once
  callback(slot);
  const auto absorbed = _absorbed.find(queued.call->id());
  if (absorbed == _absorbed.end()) return;
  // The list is taken out and its entry erased before the callbacks run, so these calls cannot be
  // answered twice.
  auto calls = std::move(absorbed->second);
  _absorbed.erase(absorbed);
  for (const auto& call : calls) {
    const CallCallback absorbedCallback = call->callback();
    call->destroy();
    absorbedCallback(slot);
  }
}

void BatchCallNetworkCall::stop(CallResult data) {
  if (finished()) return;
  // Stopped before its reply: the queued calls still hear, with their cached result or none.
  for (auto& queued : _queued)
    if (queued.sent) queued.slot = nullptr;
  for (auto& queued : _queued) answer(queued);
  AbstractPlatformNetworkCall::stop(std::move(data));
}

void BatchCallNetworkCall::destroy() {
  releaseQueued();
  AbstractPlatformNetworkCall::destroy();
}

void BatchCallNetworkCall::releaseQueued() {
  // Moving the queue into a local first means a nested destroy() finds it empty.
  auto queued = std::move(_queued);
  auto absorbed = std::move(_absorbed);
  for (const auto& entry : queued) entry.call->destroy();
  for (const auto& [id, calls] : absorbed)
    for (const auto& call : calls) call->destroy();
}

}  // namespace pelloria::networking

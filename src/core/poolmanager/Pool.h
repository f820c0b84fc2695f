#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace pelloria {

class IObjectFactory;
class IPoolable;

// The idle objects of one pool id, last in first out, made by the factory increment at a time
// (at least one) when a request finds the pool empty; nothing is made in advance.
class Pool {
 public:
  Pool(std::string type, std::optional<std::string> info, std::shared_ptr<IObjectFactory> factory, int increment);

  // Null only when the factory made nothing.
  std::shared_ptr<IPoolable> getObject();
  void returnObject(const std::shared_ptr<IPoolable>& object);
  void clear();

  std::size_t idleCount() const { return _idle.size(); }

 private:
  void createNewObjects();

  std::vector<std::shared_ptr<IPoolable>> _idle;
  std::unordered_set<const IPoolable*> _idleSet;  // identity check against double returns
  std::string _type;
  std::optional<std::string> _info;
  std::shared_ptr<IObjectFactory> _factory;
  int _increment;
};

}  // namespace pelloria

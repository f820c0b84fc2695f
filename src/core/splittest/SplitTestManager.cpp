/*
 * Joins three things: the description text from a callback, the assignment held in _data, and the
 * persistent-data manager that stores it. initialize() has to come before assignToGroup(), which
 * saves through the manager received there. The description is read and parsed afresh for each
 * draw and each override run, so nothing parsed is kept between calls.
 */
#include "core/splittest/SplitTestManager.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "core/Logger.h"
#include "core/common/RandomSource.h"
#include "core/data/IPersistentDataManager.h"
#include "core/splittest/SplitTestData.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

// The first child of that name takes the value as its only content; its namesakes go.
void setChild(pugi::xml_node document, const std::string& name, const std::string& value) {
  // A pugixml node is a handle into its tree, so the changes made here reach the caller's document
  // although it is passed by value.
  pugi::xml_node child = document.child(name.c_str());
  if (!child) child = document.append_child(name.c_str());
  while (pugi::xml_node namesake = child.next_sibling(name.c_str())) document.remove_child(namesake);
  while (pugi::xml_node content = child.first_child()) child.remove_child(content);
  // An empty value leaves the element in place without content.
  if (!value.empty()) child.append_child(pugi::node_pcdata).set_value(value.c_str());
}

void setAttribute(pugi::xml_node document, const std::string& name, const std::string& value) {
  pugi::xml_attribute attribute = document.attribute(name.c_str());
  if (!attribute) attribute = document.append_attribute(name.c_str());
  attribute.set_value(value.c_str());
}

// "node" names a child of the document, or with a leading "@" an attribute of it.
void applyOverride(pugi::xml_node document, const pugi::xml_node& entry) {
  const std::string node = platform::xml::attributeText(entry, "node").value_or("");
  const std::string value = platform::xml::attributeText(entry, "value").value_or("");
  // With node="@speed" the attribute "speed" is set, with node="speed" the child element; a lone
  // "@" leaves an empty name and is dropped below.
  const bool isAttribute = node.starts_with('@');
  const std::string name = isAttribute ? node.substr(1) : node;
  if (name.empty()) return;  // nothing sensible to set
  if (isAttribute)
    setAttribute(document, name, value);
  else
    setChild(document, name, value);
}

}  // namespace

SplitTestManager::SplitTestManager(DescriptionSource description)
    : SplitTestManager(std::move(description), RandomSource::standard()) {}

SplitTestManager::SplitTestManager(DescriptionSource description, RandomSource& random)
    : _description(std::move(description)), _random(random), _data(std::make_unique<SplitTestData>()) {}

SplitTestManager::~SplitTestManager() = default;

void SplitTestManager::initialize(std::shared_ptr<IPersistentDataManager> persistentData) {
  _persistentData = std::move(persistentData);
  // The reset has to precede the load: parseData() keeps the higher version, so one left from
  // earlier use would win over a lower stored one.
  _data->initialize();
  _persistentData->loadData(SplitTestData::SAVE_DATA_KEY, *_data);
}

void SplitTestManager::assignToGroup() {
  const auto description = readDescription();
  if (!description) return;
  _data->assignToGroup(description->document_element(), _random);
  // The record is written even when the draw kept the old assignment.
  _persistentData->saveData(SplitTestData::SAVE_DATA_KEY, _data->toJson());
}

void SplitTestManager::runConfigOverrides(const std::string& configName, pugi::xml_node document) {
  // Without a group no override can apply, so the description is not even read.
  if (_data->currentGroupID.empty()) return;
  const auto description = readDescription();
  if (!description) return;
  for (pugi::xml_node group : description->document_element().child("groups").children("group")) {
    // A group without an id never equals the held one, which is not empty here. The loop does not
    // stop at a match, so groups sharing the id all apply, in document order, and a later entry
    // for the same node wins.
    if (platform::xml::attributeText(group, "id") != _data->currentGroupID) continue;
    for (const pugi::xml_node& entry : platform::xml::elements(group))
      if (platform::xml::attributeText(entry, "config") == configName) applyOverride(document, entry);
  }
}

void SplitTestManager::destroy() {
  _persistentData.reset();
  // An empty source makes readDescription() answer nothing, and the reset below clears the group,
  // so runConfigOverrides() does nothing from here on.
  _description = {};
  _data->initialize();
}

double SplitTestManager::currentVersion() const { return _data->currentVersion; }

std::string SplitTestManager::currentGroupID() const { return _data->currentGroupID; }

std::optional<pugi::xml_document> SplitTestManager::readDescription() const {
  const std::optional<std::string> text = _description ? _description() : std::nullopt;
  if (!text) {
    Logger::log(LOG_NO_DESCRIPTION, DESCRIPTION_PATH);
    return std::nullopt;
  }
  platform::xml::ParseResult parsed = platform::xml::parse(*text);
  // A parse error is logged, but the document is still returned, so callers work with whatever
  // elements it holds.
  if (!parsed.ok()) Logger::log(LOG_BAD_DESCRIPTION, DESCRIPTION_PATH, parsed.error);
  return std::move(parsed.document);
}

}  // namespace pelloria

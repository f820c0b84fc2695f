/*
 * Checks the strings of the application from file to lookup. LocalizationManager reads one
 * strings.xml per supported locale and looks texts up by id, SubstitutionManager replaces tags
 * such as %name% in them, and LocalizationModule brings the manager into an application context.
 * The fixture writes the locale files, and start() creates a manager, initialises it and runs
 * frames until the event bus delivers an event. What arrives on the manager's topic is gathered in
 * events and changes, which stay filled until a test clears them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AssetFixture.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ApplicationContextEvent.h"
#include "core/app/CommonContextParams.h"
#include "core/assets/AssetsModule.h"
#include "core/eventbus/EventBusModule.h"
#include "core/localization/LocalizationModule.h"
#include "core/TraceCapture.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/SubstitutionManager.h"

namespace pelloria {
namespace {

// The fixture's constructor writes a file for each of these five. A locale added here needs one as
// well, because a single missing file turns the whole load into an error.
const char* LOCALES = "de-DE,en-US,es-ES,fr-FR,it-IT";

// The member initialisers further down run before the constructor body, so bus and heard already
// exist when the body subscribes. The listener captures this and is held as a member for the life
// of the fixture.
class Localization : public testing::AssetFixture {
 protected:
  Localization() {
    // The texts are chosen for the lookups below: "ready" is empty in German to force the
    // fallback, the German file starts with a byte order mark, and the greeting holds one tag
    // twice and another that is not defined.
    strings("en-US", R"(<String id="button_play">Play</String><String id="ready">Ready?</String>
      <String id="greeting">Hi %name%, %name%! %other%</String>)");
    strings("de-DE", R"(<String id="button_play">Spielen</String><String id="ready"></String>)", true);
    for (const char* locale : {"es-ES", "fr-FR", "it-IT"}) strings(locale, R"(<String id="button_play">x</String>)");
    for (const char* type : {"complete", "error", "change"}) bus->addEventListener(type, heard, LocalizationManager::MANAGER_TOPIC);
  }
  // Wraps the body in a declaration and a Strings element, putting the UTF-8 byte order mark in
  // front when asked. Calling it again for a locale replaces that locale's file, which is how a
  // test swaps in a malformed one.
  void strings(const std::string& locale, const std::string& body, bool bom = false) {
    write("assets/data/locale/" + locale + "/strings.xml",
          std::string(bom ? "\xEF\xBB\xBF" : "") + "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Strings>" + body + "</Strings>");
  }
  std::shared_ptr<LocalizationManager> start(const std::string& locales = LOCALES, const std::string& defaultLocale = "en-US",
                                             const std::string& base = "assets/") {
    auto manager = std::make_shared<LocalizationManager>(bus, resourceManager, source, base, locales, defaultLocale);
    manager->init();
    // The wait ends as soon as events holds anything. A test that starts a second manager has to
    // clear events first, or this returns before the new manager has reported.
    runUntil([&] { return !events.empty(); });
    return manager;
  }

  std::shared_ptr<EventBusProxy> bus = std::make_shared<EventBusProxy>(nullptr, false);
  std::vector<std::string> events;
  std::vector<LocalizationManager::LanguageChange> changes;
  platform::Listener heard = platform::makeListener([this](platform::Event& event) {
    events.push_back(event.type());
    // The pointer form of any_cast gives null for other data instead of throwing, so an event
    // without a LanguageChange is noted in events alone.
    if (const auto* change = std::any_cast<LocalizationManager::LanguageChange>(&event.data())) changes.push_back(*change);
  });
};

TEST_F(Localization, SupportedLocalesParseAndTheDefaultJoinsThem) {
  // Spaces, tabs and line breaks around the entries are dropped, and pt-BR, absent from the list,
  // is added at its end. The base is passed without a trailing slash, and filePath still puts one
  // between "assets" and "data".
  const auto spaced = std::make_shared<LocalizationManager>(bus, resourceManager, source, "assets",
                                                            " de-DE ,\n en-US,\tfr-FR\n", "pt-BR");
  EXPECT_EQ(spaced->supportedLocales(), (std::vector<std::string>{"de-DE", "en-US", "fr-FR", "pt-BR"}));
  EXPECT_EQ(spaced->filePath("de-DE"), "assets/data/locale/de-DE/strings.xml");
  // In turn: no hyphen, a third part, and an empty entry between two commas. The constructor
  // itself throws, so a bad list is found before init() reads any file.
  for (const char* bad : {"de-DE,enUS", "de-DE,en-US-x", "de-DE,,en-US"}) {
    try {
      LocalizationManager(bus, resourceManager, source, "assets/", bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Something wrong with locale formatting") << bad;
    }
  }
}

TEST_F(Localization, LooksUpByIdWithTheCurrentLocaleAsFallback) {
  // init() is not called on this manager, so it has no strings and a lookup has to throw rather
  // than return an empty result.
  const auto manager = std::make_shared<LocalizationManager>(bus, resourceManager, source, "assets/", LOCALES);
  try {
    manager->getString("button_play");
    ADD_FAILURE() << "no error before the strings";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Localization module is not initialized");
  }
  const auto loaded = start();
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  ::pelloria::testing::TraceCapture trace;
  // An empty locale stands for the current one, en-US here. The German "ready" is empty and falls
  // back to the English text, while an id without a text in either gives nullopt.
  struct Case {
    const char* id;
    const char* locale;
    std::optional<std::string> text;
  } cases[] = {
      {"button_play", "", "Play"},
      {"button_play", "de-DE", "Spielen"},
      {"ready", "de-DE", "Ready?"},  // empty in German: the current locale's
      {"nothing", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(loaded->getString(c.id, c.locale), c.text) << c.id << " " << c.locale;

  // With German current, the fallback leads to the same empty entry, so no text is left to return.
  loaded->setCurrentLanguage("de-DE");
  // The lookup of "nothing" above may have logged too; clearing leaves only what the next call
  // writes.
  trace.lines.clear();
  EXPECT_EQ(loaded->getString("ready"), std::nullopt);
  EXPECT_EQ(trace.lines.size(), 1u) << "logged once";
}

TEST_F(Localization, SubstitutesTheTagsFoundInTheTextPassedIn) {
  const auto manager = start();
  manager->defineSubstitution("name", "Ann");
  // The third argument turns substitution on. %name% is replaced in both places and %other%, which
  // has no definition, stays as written; without the argument the text comes back untouched.
  EXPECT_EQ(manager->getString("greeting", "", true), "Hi Ann, Ann! %other%");
  EXPECT_EQ(manager->getString("greeting"), "Hi %name%, %name%! %other%");

  SubstitutionManager substitution;
  // Tags are gathered from the input first, then replaced one after another. "%a% %b%" holds both:
  // a turns it into "%b% %b%", then b replaces both places. "%a%" holds only a, so the %b% it
  // brings in stays, and a value naming its own tag cannot loop.
  substitution.defineSubstitution("a", "%b%");
  substitution.defineSubstitution("b", "B");
  EXPECT_EQ(substitution.process("%a% %b%"), "B B") << "a value's tag that also stands later is replaced too";
  EXPECT_EQ(substitution.process("%a%"), "%b%") << "matches are found once, in the text passed in";
  for (const char* bad : {"two words", "a-b", ""}) {
    try {
      substitution.defineSubstitution(bad, "x");
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& error) {
      // The message ends with the tag as given, so for the empty tag it is just the fixed part.
      EXPECT_EQ(error.what(), std::string("SubstitutionManager: bad tag value: ") + bad);
    }
  }
}

// Strings files are outside text: a word of any length is read in one pass.
TEST(SubstitutionManager, FindsTagsOfAnyLengthAndOnlyBetweenSeparators) {
  const std::string longWord(30000, 'w');
  SubstitutionManager substitution;
  substitution.defineSubstitution(longWord, "x");
  substitution.defineSubstitution("n", "N");
  // A match uses up both its separators: in "%n%n%" the first three characters become N, and the
  // remaining "n%" has no opening sign. In "%%n%" nothing stands between the first two signs, so
  // the first stays and the second opens the tag. A space ends a word, so "%n %n%" matches only
  // from its second sign on.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%" + longWord + "%", "x"},
      {"%" + longWord, "%" + longWord},
      {"%%n%", "%N"},
      {"%n%n%", "Nn%"},
      {"%n %n%", "%n N"},
      {"100% n%", "100% n%"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(substitution.process(text), expected) << text.substr(0, 20);

  // The separator's own letters may also occur in a tag. After the opening "ab" the run could
  // reach "xab", but no separator would follow it; the longest run that has one behind it is "x".
  SubstitutionManager letters("ab");
  letters.defineSubstitution("x", "X");
  EXPECT_EQ(letters.process("abxab"), "X") << "the longest run the separator follows";
}

TEST_F(Localization, TheCurrentLanguageMapsOntoASupportedOneAndReportsAChange) {
  const auto manager = start();
  // fr-CA is not supported, so its language part leads to fr-FR. pt-PT finds no locale of its
  // language and goes back to the default, en-US. With the repeated fr-FR silent, that makes two
  // changes from three calls.
  manager->setCurrentLanguage("fr-CA");
  manager->setCurrentLanguage("fr-FR");  // unchanged: nothing
  manager->setCurrentLanguage("pt-PT");
  EXPECT_EQ(manager->currentLanguage(), "en-US");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].oldLanguage, "en-US");
  EXPECT_EQ(changes[0].newLanguage, "fr-FR");
  EXPECT_EQ(changes[1].newLanguage, "en-US");
}

TEST_F(Localization, OneMissingOrMalformedFileStoresNothing) {
  // The order matters little for the file itself: the first round removes the Italian strings, the
  // second writes them anew with an unclosed element. The other four files are intact in both
  // rounds, yet the manager must stay uninitialised.
  for (const auto& [damage, logged] : {std::pair{"missing", "Can't find locale file"}, std::pair{"malformed", "Malformed strings file"}}) {
    events.clear();
    if (std::string(damage) == "missing")
      std::filesystem::remove(folder / "assets/data/locale/it-IT/strings.xml");
    else
      strings("it-IT", "<String id=\"x\">unclosed");
    ::pelloria::testing::TraceCapture trace;
    const auto manager = start();
    EXPECT_EQ(events, std::vector<std::string>{"error"}) << damage;
    EXPECT_FALSE(manager->initialized());
    bool found = false;
    for (const auto& line : trace.lines) found |= line.find(logged) != std::string::npos;
    EXPECT_TRUE(found) << damage;
  }
}

// The module reports itself initialised once the strings are stored, or with errors when a
// file is missing; the start-up goes on either way.
TEST_F(Localization, TheModuleReportsWhenTheStringsAreReadOrFailed) {
  // The intact round has to come first, since the Spanish file is removed in the second and not
  // written back.
  for (const bool missing : {false, true}) {
    if (missing) std::filesystem::remove(folder / "assets/data/locale/es-ES/strings.xml");
    auto params = std::make_shared<ParameterDictionary>();
    (*params)[CommonContextParams::PARAM_STAGE] = std::static_pointer_cast<platform::IRuntime>(runtime);
    (*params)[LocalizationModule::PARAM_BASE_LOCATION] = std::string("assets/");
    (*params)[LocalizationModule::PARAM_SUPPORTED_LOCALES] = std::string(LOCALES);
    const auto context = std::make_shared<ApplicationContext>();
    const auto module = std::make_shared<LocalizationModule>();
    for (const std::shared_ptr<IModule>& each :
         std::vector<std::shared_ptr<IModule>>{std::make_shared<AssetsModule>(), std::make_shared<EventBusModule>(), module})
      context->addModule(each);
    bool initialized = false;
    const auto done = platform::makeListener([&](platform::Event&) { initialized = true; });
    context->addEventListener(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED, done);
    context->initialize(params);
    // No frame has run since initialize(), so a context that is ready here would have read the
    // files inside the call.
    EXPECT_FALSE(initialized) << "the strings are read at a later frame";
    runUntil([&] { return initialized; });
    EXPECT_TRUE(initialized) << missing;
    // The missing file counts against one module, yet the context still reports itself
    // initialised; the manager's own initialized() tells the two rounds apart.
    EXPECT_EQ(context->getModulesInitializedWithErrors().size(), missing ? 1u : 0u);
    EXPECT_EQ(context->getRealization<ILocalizationManager>()->initialized(), !missing);
    module->destroy();
  }
}

}  // namespace
}  // namespace pelloria

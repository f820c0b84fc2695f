/*
 * Checks the predicates that decide whether a setting's text has an acceptable form. Each test
 * hands expectForm one predicate and a table of texts with the expected answer. Refused texts tend
 * to differ from an accepted one in a single point, such as one character too many, so a failing
 * row points at the rule that changed.
 */
#include "core/data/SettingForms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/WebAddress.h"

namespace pelloria {
namespace {

struct FormCase {
  std::string value;
  bool accepted;
};

void expectForm(const SettingForms::Form& form, const std::vector<FormCase>& cases) {
  // EXPECT rather than ASSERT lets the remaining rows run after a failure. The message cuts the
  // value at 80 characters because some rows are 30000 long, and gives the full size beside it.
  for (const auto& c : cases)
    EXPECT_EQ(form(c.value), c.accepted) << '"' << c.value.substr(0, 80) << "\" (" << c.value.size() << " chars)";
}

std::string label(std::size_t length) { return std::string(length, 'a'); }

// 253 characters: four labels of 63 and the dots between them, then one more character.
const std::string LONGEST_HOST = label(63) + "." + label(63) + "." + label(63) + "." + label(61);

TEST(SettingFormsTest, HostsAreNamesWithAnOptionalPortAndNothingElse) {
  // LONGEST_HOST is three labels of 63, one of 61 and three dots: 189 + 61 + 3 = 253. With one
  // more character its last label is 62, still within the 63 a label may have, so that row fails
  // on the total length alone. Ports run from 1 to 65535, in digits only, and an IPv6 address
  // needs its brackets.
  expectForm(SettingForms::isHost,
             {{"analytics.pelloria.example", true},
              {"stats.example.org:8080", true},
              {"127.0.0.1:65535", true},
              {"a-b.c", true},
              {LONGEST_HOST, true},
              {LONGEST_HOST + "a", false},
              {label(63) + ".example", true},
              {label(64) + ".example", false},
              {std::string(30000, 'a'), false},
              {std::string(30000, 'a') + ".example", false},
              {"", false},
              {"-a.example", false},
              {"a-.example", false},
              {"a..example", false},
              {".example", false},
              {"example.", false},
              {"host:0", false},
              {"host:65536", false},
              {"host:", false},
              {"host:80:80", false},
              {"host:+80", false},
              {"user@host", false},
              {"evil.example/steal?x=", false},
              {"host name", false},
              {"h\xC3\xB6st", false},
              // Addresses only as people write them: resolvers read old numeric spellings too.
              {"192.0.2.7", true},
              {"[2001:db8::1]:8443", true},
              {"[::ffff:192.0.2.7]", true},
              {"0x7f.1", false},
              {"127.1", false},
              {"2130706433", false},
              {"0177.0.0.1", false},
              {"1.2.3.4.5", false},
              {"stats.1", false},
              {"::1", false},
              {"[::1", false},
              {"[::1]x", false},
              {"[::1]:", false},
              {"[fe80::1%eth0]", false},
              {"[stats.example]", false}});
  expectForm(SettingForms::isLoopbackHost, {{"localhost", true},
                                            {"localhost:8080", true},
                                            {"127.0.0.1", true},
                                            {"127.200.1.1:9", true},
                                            {"[::1]:8080", true},
                                            {"128.0.0.1", false},
                                            {"localhost.example", false},
                                            {"[::2]", false},
                                            {"0x7f.1", false}});
}

TEST(SettingFormsTest, AddressesKeepTheirSchemeHostAndPath) {
  // The form is built for one scheme and one exact path. Only the host and its port may vary, and
  // a query after the path is refused.
  expectForm(SettingForms::addressWithPath("http", "/v2/manifest"),
             {{"http://ads.example.org:8080/v2/manifest", true},
              {"http://" + LONGEST_HOST + "/v2/manifest", true},
              {"http://" + std::string(30000, 'a') + "/v2/manifest", false},
              {"https://ads.example.org/v2/manifest", false},
              {"http://ads.example.org/v2/manifest?x=1", false},
              {"http://user@evil.example/v2/manifest", false},
              {"http:/ads.example.org/v2/manifest", false},
              {"http://ads.example.org", false}});
  // Port, path, query and fragment are all optional here, but the scheme is fixed. The overlong
  // row is 22 characters past MAX_ADDRESS and otherwise well formed, so only its length can refuse
  // it.
  expectForm(SettingForms::isSecureAddress,
             {{"https://play.google.com/store/apps/details?id=com.quorvia.pelloria", true},
              {"https://store.example", true},
              {"https://store.example:8443/a/b?c=d&e=%20f#top", true},
              {"http://play.google.com/store", false},
              {"javascript:alert(1)", false},
              {"file:///etc/passwd", false},
              {"https://user@store.example/", false},
              {"https://store.example/a b", false},
              {"https://store.example/\"quoted\"", false},
              {"https://store.example/<script>", false},
              {"https://store.example/" + std::string(platform::WebAddress::MAX_ADDRESS, 'a'), false},
              {"https:///path", false}});
}

TEST(SettingFormsTest, IdsAndKeysHaveTheirExactShape) {
  // The third row also has 36 characters and four dashes, but one dash has moved to the end, so
  // positions must be checked as well as length.
  expectForm(SettingForms::isUuid, {{"e5b0c219-7d4a-4f81-b3e6-2a9d5c0f7b64", true},
                                    {"E5B0C219-7D4A-4F81-B3E6-2A9D5C0F7B64", false},
                                    {"e5b0c2197d4a-4f81-b3e6-2a9d5c0f7b64-", false},
                                    {"e5b0c219-7d4a-4f81-b3e6-2a9d5c0f7b6", false}});
  // exactly joins a length to a test for each character; seven or nine good digits are refused
  // just like eight with capitals.
  expectForm(SettingForms::exactly(8, SettingForms::isLowerHexDigit),
             {{"0a1b2c3d", true}, {"0A1B2C3D", false}, {"0a1b2c3", false}, {"0a1b2c3d4", false}});
  const std::string body(388, 'A');
  // An accepted key has 388 + 4 = 392 characters. The first row has 395. The fourth has 392 again,
  // since it gives up one character of body for a stray equals sign, so it shows that padding may
  // stand only at the end.
  expectForm(SettingForms::isPublicKey, {{body + "QIDAQAB", false},
                                         {body + "AQAB", true},
                                         {body + "AB==", true},
                                         {body.substr(1) + "=AB==", false},
                                         {body + "AB-=", false},
                                         {std::string(30000, 'A'), false}});
}

}  // namespace
}  // namespace pelloria

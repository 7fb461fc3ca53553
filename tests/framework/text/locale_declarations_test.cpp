// Tables and language lists that declare entities or attribute defaults of their own load nothing:
// a 60 KB table whose texts referred 4,000 times to one 50 KB entity kept the loader busy for
// minutes building 200 MB of text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text/locale.hpp"
#include "platform/stream.hpp"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Only the declaration is kept here, because the documents below wrap it in DOCTYPEs with
// different root names. A reference costs four characters in the file but 50,000 once expanded.
const std::string kBigEntity = "<!ENTITY a \"" + std::string(50000, 'x') + "\">";

// The reset comes first so that a text left by an earlier case can't pass for a loaded one. Each
// call registers the same name again, so the tests count on the latest data being what the loader
// reads.
void LoadTable(const std::string& xml) {
  ResetLocaleForTests();
  ModuleInit_Locale();
  plat::IncbinAdd("declarations_test.xml", xml.data(), xml.size());
  LoadLocaleFile("incbin::declarations_test.xml");
}

TEST(LocaleDeclarations, TableDeclaringItsOwnEntitiesOrDefaultsLoadsNothing) {
  struct Case {
    const char* what;
    std::string xml;
  };
  const std::vector<Case> cases = {
      {"one big entity in a text, many times",
       "<?xml version=\"1.0\"?><!DOCTYPE locale [" + kBigEntity + "]><locale><tag name=\"NewPlayer\">"
       "<trans lang=\"en\">" + Repeat("&a;", 4000) + "</trans></tag></locale>"},
      {"one big entity in an attribute, many times",
       "<?xml version=\"1.0\"?><!DOCTYPE locale [" + kBigEntity + "]><locale><tag name=\"NewPlayer\">"
       "<trans lang=\"en\" value=\"" + Repeat("&a;", 4000) + "\">New</trans></tag></locale>"},
      {"a small entity, used once",
       "<?xml version=\"1.0\"?><!DOCTYPE locale [<!ENTITY n \"New\">]><locale><tag name=\"NewPlayer\">"
       "<trans lang=\"en\">&n;</trans></tag></locale>"},
      {"an attribute default",
       "<?xml version=\"1.0\"?><!DOCTYPE locale [<!ATTLIST trans lang CDATA \"en\">]><locale>"
       "<tag name=\"NewPlayer\"><trans>New</trans></tag></locale>"},
  };
  // A tag without a text comes back as "@" plus its name. The last two documents are tiny: had the
  // loader expanded &n; or applied the default lang, the lookup would give "New", so it is the
  // declaration that is refused, not the size.
  for (const Case& c : cases) {
    LoadTable(c.xml);
    EXPECT_EQ(GetLocaleText("NewPlayer", "en"), "@NewPlayer") << c.what;
  }
  ResetLocaleForTests();
}

// Character references and the predefined &amp; need no declaration, so they must still resolve
// under a bare DOCTYPE.
TEST(LocaleDeclarations, DoctypeWithoutDeclarationsStillLoads) {
  LoadTable("<?xml version=\"1.0\"?><!DOCTYPE locale><locale><tag name=\"NewPlayer\">"
            "<trans lang=\"en\">New &#60;one&#62; &amp; more</trans></tag></locale>");
  EXPECT_EQ(GetLocaleText("NewPlayer", "en"), "New <one> & more");
  ResetLocaleForTests();
}

TEST(LocaleDeclarations, LanguageListDeclaringEntitiesLoadsNothing) {
  const std::string list = "<?xml version=\"1.0\"?><!DOCTYPE languages [" + kBigEntity + "]><languages>"
                           "<lang iso=\"en\" language=\"" + Repeat("&a;", 4000) + "\"/></languages>";
  ResetLocaleForTests();
  // This takes the name of the real list, so ModuleInit_Locale must not run between here and
  // loadLanguages: it would embed the real list again.
  plat::IncbinAdd("languages.xml", list.data(), list.size());
  EXPECT_TRUE(TLanguages::loadLanguages().empty());
  ResetLocaleForTests();  // the next ModuleInit_Locale embeds the real list again
}

}  // namespace

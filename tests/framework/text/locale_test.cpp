/*
 * Tests the text table: how a lookup picks its language, what the bytes and tags of the embedded
 * table look like, how the loader reads XML, and which names the language list gives. Tests of the
 * game's own texts fill the table through testenv::LoadGameTexts. The loader and language list
 * tests first empty it with ResetLocaleForTests and run ModuleInit_Locale, because the locale
 * state is global and would otherwise still hold what an earlier test loaded. Loader fixtures are
 * registered as memory blocks and opened under an "incbin::" name.
 */
#include "framework/text/locale.hpp"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <set>
#include <string>
#include <vector>

#include "platform/stream.hpp"
#include "platform/system.hpp"
#include "resources/embedded.hpp"
#include "support/headless.hpp"

namespace {

// ASCII text as UTF-16 big-endian with its byte-order mark.
std::vector<std::uint8_t> Utf16Be(const std::string& ascii) {
  std::vector<std::uint8_t> out = {0xFE, 0xFF};
  for (char c : ascii) {
    // High byte first, so 'A' goes out as 00 41. The zero is right for ASCII only, which is why
    // the fixture below writes its other characters as numeric references.
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(c));
  }
  return out;
}

// A lookup tries the language asked for, then the default, and at last answers "@" plus the tag.
// An empty language argument stands for the current language.
TEST(LocaleTable, LookupFallsBackToDefaultThenToTag) {
  testenv::LoadGameTexts();
  EXPECT_EQ(TLocale::GetDefaultLocale(), "es");
  EXPECT_EQ(TLocale::GetCurrentLocale(), "es");
  struct Case {
    const char* current;
    const char* tag;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"en", "NewPlayer", "New Player"},  // the later element wins
      {"es", "NewPlayer", "Nuevo Jugador"},
      {"en", "Foo", "@Foo"},
      {"en", "newplayer", "@newplayer"},  // tags are case-sensitive
      {"", "Start", "Empezar"},           // no language chosen yet: the default
      {"fr", "Start", "Empezar"},         // a language the table lacks: the default
      {"en", "Speedup", "Speed x3"},
      {"es", "MenuWelcome", "Bienvenido"},
      {"en", "PlayerExistsError", "This player already exists. Please enter another name."},
      {"es", "PlayerExistsError", "Este jugador ya existe. Por favor ingresa otro nombre."},
      // a key comes once every cup count reaches the number shown
      {"en", "KeyConditions_1", "To earn a new key you must win at least:"},
      {"es", "KeyConditions_1", "Para ganar una llave nueva debes ganar al menos:"},
      {"en", "Market", "<Market>"},  // character references become the markers
      {"es", "NextObjetive_Ask", "\xBFQu\xE9 copa quieres ganar ahora?"},  // Latin-1
      {"es", "Yes", "S\xED"},
  };
  for (const Case& c : cases) {
    SetLocale(c.current);
    EXPECT_EQ(GetLocaleText(c.tag, ""), c.expected) << c.current << " " << c.tag;
  }
  EXPECT_EQ(GetLocaleText("Start", "en"), "Start");  // an explicit language beats the current one
}

TEST(LocaleTable, EmbeddedTableIsUtf16BigEndianWithCrLf) {
  const res::Blob table = res::Example01Xml();
  ASSERT_GE(table.size, 4u);
  // The loop below reads bytes in pairs, so an odd size would take its last read past the end; the
  // test has to stop here.
  ASSERT_EQ(table.size % 2, 0u);
  EXPECT_EQ(table.data[0], 0xFE);
  EXPECT_EQ(table.data[1], 0xFF);
  std::string ascii;  // the low byte of each unit below 0x100
  int line_feeds = 0;
  // Starts at 2 to pass over the byte-order mark.
  for (std::size_t i = 2; i < table.size; i += 2) {
    // The bytes 00 0A give 0x00 << 8 | 0x0A = 0x000A, a line feed.
    const unsigned unit = table.data[i] << 8 | table.data[i + 1];
    if (unit == '\n') {
      ++line_feeds;
      // At i = 2 the unit before is the byte-order mark, so a line feed there could have no
      // carriage return in front.
      ASSERT_GE(i, 4u);
      EXPECT_EQ(table.data[i - 2] << 8 | table.data[i - 1], '\r') << "bare line feed at " << i;
    }
    if (unit < 0x100) ascii.push_back(static_cast<char>(unit));
  }
  EXPECT_GT(line_feeds, 100);
  // Cut at the first "?>" so that the word "encoding" in a later text cannot fail the check.
  const std::string declaration = ascii.substr(0, ascii.find("?>"));
  EXPECT_EQ(declaration.find("encoding"), std::string::npos) << declaration;
}

// Every tag element of the game's table carries a non-empty English and Spanish text, and the
// duplicate "NewPlayer" is the only repeated tag.
TEST(LocaleTable, EveryTagHasBothLanguages) {
  testenv::LoadGameTexts();
  const res::Blob table = res::Example01Xml();
  // No encoding is passed, so libxml2 has to recognise UTF-16 by the byte-order mark.
  xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(table.data), static_cast<int>(table.size),
                              "example_01.xml", nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  int elements = 0;
  std::vector<std::string> tags;
  for (xmlNode* tag = xmlDocGetRootElement(doc)->children; tag; tag = tag->next) {
    // Line breaks between the tags are text nodes among the root's children and carry no name.
    if (tag->type != XML_ELEMENT_NODE) continue;
    ++elements;
    xmlChar* name = xmlGetProp(tag, reinterpret_cast<const xmlChar*>("name"));
    // xmlGetProp returns a copy that the caller must free. The std::string is made before that and
    // outlives the document too.
    tags.emplace_back(reinterpret_cast<const char*>(name));
    xmlFree(name);
  }
  xmlFreeDoc(doc);
  EXPECT_GE(elements, 112) << "every interface tag at least";
  // The set drops repeats, so being one short means a single repeat: 113 elements would leave 112
  // names.
  EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size() + 1, tags.size())
      << "\"NewPlayer\" is the only repeated tag";
  for (const std::string& tag : tags) {
    for (const char* lang : {"en", "es"}) {
      const std::string text = GetLocaleText(tag, lang);
      EXPECT_FALSE(text.empty()) << tag << " " << lang;
      // A failed lookup is not empty, as it returns "@" plus the tag, so the check above would let
      // it pass.
      EXPECT_NE(text, "@" + tag) << tag << " " << lang;
      for (const char* stray : {"!.", "?."}) {
        EXPECT_EQ(text.find(stray), std::string::npos) << tag << " " << lang << ": a stop after " << stray[0];
      }
    }
  }
  // The interface tags that no screen looks up are there all the same.
  for (const char* tag : {"DontAskAgain", "Gifts", "Next", "Quantity", "happinesspoints", "Inventorpoints",
                          "Pieceslimit", "TestVentana1"}) {
    EXPECT_NE(GetLocaleText(tag, "en"), std::string("@") + tag);
  }
}

TEST(LocaleLoader, ReadsAttributesValuesAndSkipsForeignElements) {
  ResetLocaleForTests();
  ModuleInit_Locale();
  // Static storage lasts until the program ends, so the pointer handed to IncbinAdd cannot dangle
  // after the test returns.
  static const std::vector<std::uint8_t> doc = Utf16Be(
      "<?xml version=\"1.0\"?>\r\n"
      "<locale default=\"xx\">\r\n"
      "<tag name=\"A\"><trans lang=\"en\" value=\"12\">A&#241;o &#60;x&#62;</trans><trans>sin idioma</trans></tag>\r\n"
      "<group><tag name=\"Hidden\"><trans lang=\"en\">h</trans></tag></group>\r\n"
      "<tag name=\"B\"><trans lang=\"en\">first</trans><note/><trans lang=\"en\">second</trans></tag>\r\n"
      "<tag name=\"A\"><trans lang=\"es\">dos</trans></tag>\r\n"
      "</locale>\r\n");
  plat::IncbinAdd("fixture.xml", doc.data(), doc.size());
  LoadLocaleFile("incbin::fixture.xml");

  EXPECT_EQ(GetDefaultLocale(), "xx");
  EXPECT_EQ(GetLocaleText("A", "en"), "A\xF1o <x>");
  EXPECT_EQ(GetLocaleText("A", "xx"), "sin idioma");  // no lang: the default in force while loading
  EXPECT_EQ(GetLocaleText("A", "es"), "dos");         // a later element adds to the same tag
  EXPECT_EQ(GetLocaleText("B", "en"), "second");      // the same language again replaces the text
  // Tag elements count directly under the root; one nested in a group is not loaded.
  EXPECT_EQ(GetLocaleText("Hidden", "en"), "@Hidden");
  EXPECT_EQ(getValue("A", "en"), 12);
  // This text has no value attribute, which reads as 0.
  EXPECT_EQ(getValue("A", "xx"), 0);
  EXPECT_EQ(getValue("A", "fr"), 0);  // falls back to the default's value
  EXPECT_EQ(getValue("Nope", "en"), 0);
  // Sorted by code, not in the order of loading (en, xx, es). Asking for "fr" above added no
  // entry.
  EXPECT_EQ(GetLocales(), (std::vector<std::string>{"en", "es", "xx"}));
}

TEST(LocaleLoader, TagWithTextInNeitherLanguageYieldsTag) {
  ResetLocaleForTests();
  ModuleInit_Locale();
  addText("OnlyEnglish", "hello", "en", "");
  SetDefaultLocale("es");
  SetLocale("es");
  // Current and default language are both "es", and no third language is tried, so the English
  // text stays unused.
  EXPECT_EQ(GetLocaleText("OnlyEnglish", ""), "@OnlyEnglish");
}

TEST(LocaleLoader, MissingFileStopsAndUnparsableDataLoadsNothing) {
  ResetLocaleForTests();
  ModuleInit_Locale();
  try {
    LoadLocaleFile("/nonexistent/table.xml");
    // Reached only when the load returns without throwing.
    ADD_FAILURE() << "a missing table must stop the program";
  } catch (const plat::RuntimeErrorException& e) {
    EXPECT_EQ(std::string(e.what()), "blf file '/nonexistent/table.xml' not found");
  }
  static const char junk[] = "<locale default=\"es\"><tag name=\"Start\">";
  // The elements are left unclosed, which makes the XML unparsable. The length leaves out the
  // terminating zero that sizeof counts.
  plat::IncbinAdd("broken.xml", junk, sizeof junk - 1);
  LoadLocaleFile("incbin::broken.xml");
  EXPECT_EQ(GetLocaleText("Start", ""), "@Start");
  // The "es" named by the broken root element was not taken over.
  EXPECT_EQ(GetCurrentLocale(), "en");
}

TEST(LanguageList, NamesByCode) {
  ResetLocaleForTests();
  ModuleInit_Locale();
  EXPECT_EQ(GetLanguageName("es", true), "Espa\xF1ol");
  EXPECT_EQ(GetLanguageName("es", false), "Spanish");
  EXPECT_EQ(GetLanguageName("en", true), "English");
  EXPECT_EQ(GetLanguageName("ae", true), "Avestan");  // no native name: the English one
  // A code that the list lacks comes back as its own name.
  EXPECT_EQ(GetLanguageName("qq", true), "qq");
  const std::vector<std::string> codes = GetLanguageCodes();
  ASSERT_EQ(codes.size(), 190u);
  EXPECT_EQ(codes.front(), "aa");
  EXPECT_EQ(codes.back(), "zu");
  EXPECT_EQ(GetLanguageName("aa", false), "Afar");
  EXPECT_EQ(GetLanguageName("zu", false), "Zulu");
}

}  // namespace

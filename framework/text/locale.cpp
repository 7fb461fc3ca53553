/*
 * Keeps the localisation table and the language list in one state object and answers text, number
 * and language-name lookups from it. ModuleInit_Locale empties the table and loads the embedded
 * language list; LoadFromBLF then merges translation files into the table through addText, so
 * texts added before the init are lost. A lookup goes from TLocale to the tag's TLocalizedText,
 * which picks the language or falls back to the default one. The free functions at the end forward
 * to the static class methods.
 */
#include "framework/text/locale.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>

#include "framework/core/module_init.hpp"
#include "platform/filesys.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"
#include "resources/embedded.hpp"

namespace {

const std::string kStartLanguage = "en";

// Shared by TLocale, TLocalizedText and TLanguages. The field available maps a code to itself and
// holds the languages that have texts, plus the default seeded at init; language_list holds the
// languages known by name. The two can differ.
struct LocaleState {
  std::map<std::string, std::shared_ptr<TLocalizedText>> tags;
  std::string default_language = kStartLanguage;
  std::string current_language = kStartLanguage;
  std::map<std::string, std::string> available;
  std::map<std::string, std::shared_ptr<TLanguage>> language_list;
};

// The state is built on the first call and lives until the program ends. The reference stays valid
// across ResetLocaleForTests, which assigns new contents to the same object.
LocaleState& State() {
  static LocaleState state;
  return state;
}

bool module_started = false;

// The files are UTF-8 or UTF-16 on disk; libxml2 hands out UTF-8, and the game's strings are Latin-1.
std::string ToLatin1(const xmlChar* s) {
  return s ? plat::Utf8ToLatin1(reinterpret_cast<const char*>(s)) : std::string();
}

// libxml2 returns null for a missing attribute, which becomes an empty string here, so callers
// cannot tell a missing attribute from an empty one. The returned buffer belongs to the caller,
// hence xmlFree once the text is copied.
std::string Attribute(xmlNodePtr node, const char* name) {
  xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string out = ToLatin1(v);
  xmlFree(v);
  return out;
}

// Joins the text of the node and everything below it, so markup nested in a translation loses its
// tags but keeps its words.
std::string Content(xmlNodePtr node) {
  xmlChar* v = xmlNodeGetContent(node);
  std::string out = ToLatin1(v);
  xmlFree(v);
  return out;
}

bool IsElement(xmlNodePtr node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// No network, no external entities, no DTD loading: the files are plain data.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

// Nodes belong to their document, so a Doc must outlive every xmlNodePtr taken from it. The
// strings from Attribute and Content are copies and may be kept.
struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

// Nor declarations of their own: reading the text of a few entities that refer to each other, or
// of an attribute default on every element, makes a small file stand for gigabytes. Such a file
// loads nothing, like one that does not parse.
Doc WithoutDeclarations(Doc doc) {
  // A DOCTYPE line with nothing declared inside it has no children and passes. On rejection the
  // document is freed as the parameter goes out of scope.
  if (doc && doc->intSubset && doc->intSubset->children) return nullptr;
  return doc;
}

// Returns null for every failure: unknown embedded name, unreadable file, bad XML or rejected
// declarations. Callers need just one check.
Doc ParsePath(const std::string& path) {
  const std::string prefix = "incbin::";
  if (plat::StringStartsWith(path, prefix)) {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // The embedded name is what follows the prefix: "incbin::languages.xml" looks up
    // "languages.xml", the name ModuleInit_Locale registers. xmlReadMemory takes the size as an
    // int, so a larger blob is refused before the cast.
    if (!plat::IncbinFind(path.substr(prefix.size()), &data, &size) || size > INT32_MAX) return nullptr;
    return WithoutDeclarations(Doc(xmlReadMemory(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                                 path.c_str(), nullptr, kParseOptions)));
  }
  return WithoutDeclarations(Doc(xmlReadFile(path.c_str(), nullptr, kParseOptions)));
}

}  // namespace

std::shared_ptr<TLocalePart> TLocalePart::Create(const std::string& text, int value) {
  auto part = std::make_shared<TLocalePart>();
  part->text = text;
  part->value = value;
  return part;
}

std::shared_ptr<TLocalizedText> TLocalizedText::create(const std::string& tag, const std::string& text,
                                                       const std::string& language, int value) {
  auto entry = std::make_shared<TLocalizedText>();
  entry->tag = tag;
  entry->addLocale(text, language, value);
  return entry;
}

// One part per language: adding the same language again replaces both the text and the value.
void TLocalizedText::addLocale(const std::string& text, const std::string& language, int value) {
  locales[language] = TLocalePart::Create(text, value);
}

std::string TLocalizedText::getText(const std::string& language) const {
  auto it = locales.find(language);
  if (it != locales.end()) return it->second->text;
  const std::string& fallback = State().default_language;
  if (language == fallback) return "@" + tag;
  // This recursion runs at most once, because the second call asks for the default language and
  // ends at the check above. With default "en" and only a Spanish text, asking for "fr" tries
  // "fr", then "en", and gives "@" plus the tag.
  return getText(fallback);
}

// Follows the same path as getText but ends in 0, so a missing value looks the same as a stored 0.
int TLocalizedText::getValue(const std::string& language) const {
  auto it = locales.find(language);
  if (it != locales.end()) return it->second->value;
  const std::string& fallback = State().default_language;
  if (language == fallback) return 0;
  return getValue(fallback);
}

// Merges a file into the table: tags already there stay, and a translation for the same tag and
// language is replaced. A path that is not a file raises an error, while a file that does not
// parse changes nothing and returns quietly.
void TLocale::LoadFromBLF(const std::string& path) {
  if (!plat::StringStartsWith(path, "incbin") && plat::FileType(path) != plat::FILETYPE_FILE) {
    plat::ExThrow("blf file '" + path + "' not found");
  }
  Doc doc = ParsePath(path);
  if (!doc) return;
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  if (!root) return;
  // Must be applied before the loop, since addText files a translation without "lang" under the
  // default language. With default="es" on the root, such a text is stored as Spanish. The current
  // language switches too, replacing one chosen before the load.
  const std::string fallback = Attribute(root, "default");
  if (!fallback.empty()) {
    SetDefaultLocale(fallback);
    SetCurrentLocale(fallback);
  }
  for (xmlNodePtr tag = root->children; tag; tag = tag->next) {
    // The children also include the whitespace between elements as text nodes, and comments; those
    // are skipped here and in the inner loop.
    if (!IsElement(tag, "tag")) continue;
    const std::string name = Attribute(tag, "name");
    for (xmlNodePtr trans = tag->children; trans; trans = trans->next) {
      if (!IsElement(trans, "trans")) continue;
      addText(name, Content(trans), Attribute(trans, "lang"), Attribute(trans, "value"));
    }
  }
}

void TLocale::addText(const std::string& tag, const std::string& text, const std::string& language,
                      const std::string& valueText) {
  // An absent "value" attribute arrives as an empty string and counts as 0 without going through
  // the number parser.
  const int value = valueText.empty() ? 0 : plat::StringToInt(valueText);
  const std::string lang = language.empty() ? State().default_language : language;
  auto& tags = State().tags;
  auto it = tags.find(tag);
  if (it != tags.end()) {
    it->second->addLocale(text, lang, value);
  } else {
    tags[tag] = TLocalizedText::create(tag, text, lang, value);
  }
  // The language can still be empty here if the default language was set to an empty string; such
  // a code is kept out of the list of locales.
  if (!lang.empty()) addLanguage(lang);
}

std::string TLocale::getText(const std::string& tag, const std::string& language) {
  auto& tags = State().tags;
  auto it = tags.find(tag);
  if (it == tags.end()) return "@" + tag;
  // An empty language means the current one, which is how the default argument of GetLocaleText
  // works. The fallback to the default language happens inside the entry.
  return it->second->getText(language.empty() ? State().current_language : language);
}

int TLocale::getValue(const std::string& tag, const std::string& language) {
  auto& tags = State().tags;
  auto it = tags.find(tag);
  if (it == tags.end()) return 0;
  return it->second->getValue(language.empty() ? State().current_language : language);
}

void TLocale::SetDefaultLocale(const std::string& language) { State().default_language = language; }
std::string TLocale::GetDefaultLocale() { return State().default_language; }
void TLocale::SetCurrentLocale(const std::string& language) { State().current_language = language; }
std::string TLocale::GetCurrentLocale() { return State().current_language; }

// Builds the starting value of the available languages, with the default language as its one
// entry, so getLocales has something to offer before any file is loaded.
std::map<std::string, std::string> TLocale::initLanguages() {
  std::map<std::string, std::string> languages;
  languages[State().default_language] = State().default_language;
  return languages;
}

void TLocale::addLanguage(const std::string& language) {
  // emplace leaves an existing entry alone, so addText can call this for every translation without
  // checking for duplicates.
  State().available.emplace(language, language);
}

// The codes come out in the map's sorted order, not in the order they were loaded.
std::vector<std::string> TLocale::getLocales() {
  std::vector<std::string> out;
  for (const auto& [code, same] : State().available) out.push_back(code);
  return out;
}

std::shared_ptr<TLanguage> TLanguage::Create(const std::string& iso, const std::string& language,
                                             const std::string& native) {
  auto entry = std::make_shared<TLanguage>();
  entry->iso = iso;
  entry->language = language;
  entry->native = native;
  return entry;
}

std::string TLanguage::getNative() const { return native.empty() ? language : native; }

// Reads the embedded list, which must already be registered under "languages.xml". A failed parse
// gives an empty map, and a repeated iso code keeps its last entry.
std::map<std::string, std::shared_ptr<TLanguage>> TLanguages::loadLanguages() {
  std::map<std::string, std::shared_ptr<TLanguage>> list;
  Doc doc = ParsePath("incbin::languages.xml");
  if (!doc) return list;
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  if (!root) return list;
  for (xmlNodePtr node = root->children; node; node = node->next) {
    if (!IsElement(node, "lang")) continue;
    const std::string iso = Attribute(node, "iso");
    list[iso] = TLanguage::Create(iso, Attribute(node, "language"), Attribute(node, "native"));
  }
  return list;
}

std::string TLanguages::GetLanguage(const std::string& code, bool native) {
  auto& list = State().language_list;
  auto it = list.find(code);
  // A code outside the list still names something on screen: the code itself.
  if (it == list.end()) return code;
  return native ? it->second->getNative() : it->second->language;
}

std::vector<std::string> TLanguages::getLocales() {
  std::vector<std::string> out;
  for (const auto& [code, entry] : State().language_list) out.push_back(code);
  return out;
}

// Does its work on the first run only. IncbinAdd has to come before loadLanguages, which finds the
// list by that name. The default and current languages are left as they are.
void ModuleInit_Locale() {
  if (!ModuleInit_FirstRun(module_started)) return;
  const res::Blob list = res::LanguagesXml();
  plat::IncbinAdd("languages.xml", list.data, list.size);
  State().tags.clear();
  State().available = TLocale::initLanguages();
  State().language_list = TLanguages::loadLanguages();
}

void ResetLocaleForTests() {
  State() = LocaleState();
  // Clearing the flag as well lets the next ModuleInit_Locale fill the language list again;
  // without that, the list would stay empty after a reset.
  module_started = false;
}

// Plain entry points for the rest of the program. They hold no state of their own, so calls
// through them and through the classes can be mixed.
void LoadLocaleFile(const std::string& path) { TLocale::LoadFromBLF(path); }
std::string GetLocaleText(const std::string& tag, const std::string& language) {
  return TLocale::getText(tag, language);
}
void SetLocale(const std::string& language) { TLocale::SetCurrentLocale(language); }
std::string GetLanguageName(const std::string& code, bool native) {
  return TLanguages::GetLanguage(code, native);
}

int getValue(const std::string& tag, const std::string& language) { return TLocale::getValue(tag, language); }
void addText(const std::string& tag, const std::string& text, const std::string& language,
             const std::string& valueText) {
  TLocale::addText(tag, text, language, valueText);
}
std::string GetCurrentLocale() { return TLocale::GetCurrentLocale(); }
void SetDefaultLocale(const std::string& language) { TLocale::SetDefaultLocale(language); }
std::string GetDefaultLocale() { return TLocale::GetDefaultLocale(); }
std::vector<std::string> GetLocales() { return TLocale::getLocales(); }
std::vector<std::string> GetLanguageCodes() { return TLanguages::getLocales(); }

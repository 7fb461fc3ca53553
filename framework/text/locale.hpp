#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

// The localisation table: every text the game shows, looked up by tag, in English and Spanish. A
// lookup falls back from the requested (or current) language to the default language, then to
// "@" + tag, so a missing text shows up on screen instead of vanishing.

// One translation of a tag.
class TLocalePart {
 public:
  std::string text;
  int value = 0;
  static std::shared_ptr<TLocalePart> Create(const std::string& text, int value);
};

// One tag with its translations.
class TLocalizedText {
 public:
  std::string tag;
  std::map<std::string, std::shared_ptr<TLocalePart>> locales;

  static std::shared_ptr<TLocalizedText> create(const std::string& tag, const std::string& text,
                                                const std::string& language, int value);
  void addLocale(const std::string& text, const std::string& language, int value);
  std::string getText(const std::string& language) const;
  int getValue(const std::string& language) const;
};

// Class functions over the unit's global state; never instantiated.
class TLocale {
 public:
  TLocale() = delete;
  static void LoadFromBLF(const std::string& path);
  static void addText(const std::string& tag, const std::string& text, const std::string& language,
                      const std::string& valueText);
  static std::string getText(const std::string& tag, const std::string& language);
  static int getValue(const std::string& tag, const std::string& language);
  static void SetDefaultLocale(const std::string& language);
  static std::string GetDefaultLocale();
  static void SetCurrentLocale(const std::string& language);
  static std::string GetCurrentLocale();
  static std::map<std::string, std::string> initLanguages();
  static void addLanguage(const std::string& language);
  static std::vector<std::string> getLocales();
};

// One language of the language list.
class TLanguage {
 public:
  std::string iso;
  std::string language;  // English name
  std::string native;    // may be empty
  static std::shared_ptr<TLanguage> Create(const std::string& iso, const std::string& language,
                                           const std::string& native);
  std::string getNative() const;  // the English name when the native one is empty
};

class TLanguages {
 public:
  TLanguages() = delete;
  static std::map<std::string, std::shared_ptr<TLanguage>> loadLanguages();
  static std::string GetLanguage(const std::string& code, bool native);
  static std::vector<std::string> getLocales();
};

void ModuleInit_Locale();
// For tests: back to the state before the unit started (empty table, "en" everywhere).
void ResetLocaleForTests();

void LoadLocaleFile(const std::string& path);
std::string GetLocaleText(const std::string& tag, const std::string& language = "");
void SetLocale(const std::string& language);
std::string GetLanguageName(const std::string& code, bool native);

int getValue(const std::string& tag, const std::string& language = "");
void addText(const std::string& tag, const std::string& text, const std::string& language,
             const std::string& valueText);
std::string GetCurrentLocale();
void SetDefaultLocale(const std::string& language);
std::string GetDefaultLocale();
std::vector<std::string> GetLocales();
std::vector<std::string> GetLanguageCodes();

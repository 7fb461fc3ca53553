// Writes the seed corpora of the fuzz targets: files made by the game's own code (a saved profile, a
// settings file, the embedded localisation table and language list), hand-built PNG and font files
// of every layout the readers take, and the generated fonts and small pictures of a normal build.
//   qvx_fuzz_seeds <corpus folder> [folder of generated fonts and pictures]...
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/settings_file.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/png_bytes.hpp"
#include "platform/image.hpp"
#include "resources/embedded.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::string out_root;
int written = 0;

// The target name doubles as the folder name, so it has to match the corpus folder that target is
// run with. A second seed of the same target and name replaces the first, although both are
// counted.
void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string folder = out_root + "/" + target;
  fs::create_directories(folder);
  fuzz::WriteFile(folder + "/" + name, bytes.data(), bytes.size());
  ++written;
}

Bytes FromBlob(const res::Blob& b) { return Bytes(b.data, b.data + b.size); }

// Both profiles are saved under the name 1, the second over the first, so the bytes are read back
// before the next save.
Bytes SavedProfile(T_profile& p) {
  p.MyFile_name = "1";
  if (!p.SaveMe()) std::abort();
  return fuzz::ReadFile(p.FilePath());
}

// The order of the vector matters: ListingSeeds takes the fresh profile from index 0 and the
// played one from index 1.
void ProfileSeeds(std::vector<Bytes>& profiles) {
  T_profile fresh;
  fresh.InitInventario();
  fresh.Player_Name = "NewPlayer";
  profiles.push_back(SavedProfile(fresh));

  T_profile played = fresh;
  // The literals are split because a hex escape runs on through every hex digit: without the
  // break, the a after \xed and the e after \xf1 would be read as part of the escape.
  played.Player_Name = "Mar\xed" "a Nu\xf1" "ez";
  played.Player_Score = 512345;
  played.Player_Money = -40;
  played.Cup_Objetive = 2;
  played.Arr_Cups_Won = {3, 2, 1};
  played.NivelesJugados = 77;
  played.byte_Volume_Music = 255;
  played.str_Online_id = "0123456789abcdefghijABCDEFGHIJ0123456789";
  played.flt_LastFace_X = 312.5f;
  played.flt_lastFace_y = -1.0f;
  played.Str_AchBack = Data_Folder + "achiBackDef01.png";
  profiles.push_back(SavedProfile(played));

  for (std::size_t i = 0; i < profiles.size(); ++i) Seed("profile", "saved_" + std::to_string(i) + ".prf", profiles[i]);
  // Cut short in the middle of the fields, as an older or broken writer could leave it.
  Seed("profile", "short.prf", Bytes(profiles[1].begin(), profiles[1].begin() + 60));
}

void SettingsSeeds() {
  // The accented name is a single byte, 0xE9, which is not valid UTF-8 on its own; the last pair
  // covers empty fields.
  const std::pair<const char*, const char*> kSettings[] = {{"Ann", "en"}, {"Jos\xe9", "es"}, {"", ""}};
  int i = 0;
  for (const auto& [player, language] : kSettings) {
    T_INI ini;
    ini.ActivePlayerName = player;
    ini.Language = language;
    if (!ini.Save_ini()) std::abort();
    Seed("settings", "start_" + std::to_string(i++) + ".ini", fuzz::ReadFile(ini.FilePath()));
  }
}

// Records of the listing target: kind, name length, name, content length (16 bits), content.
void Record(Bytes& out, int kind, const std::string& name, const Bytes& content) {
  // Must write what the listing target parses. The name length has one byte and the content length
  // two, low byte first: 300 bytes of content give 0x2C, 0x01. A name over 255 bytes or content
  // over 65535 would wrap its length and shift the records after it.
  out.push_back(static_cast<std::uint8_t>(kind));
  out.push_back(static_cast<std::uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(static_cast<std::uint8_t>(content.size()));
  out.push_back(static_cast<std::uint8_t>(content.size() >> 8));
  out.insert(out.end(), content.begin(), content.end());
}

void ListingSeeds(const std::vector<Bytes>& profiles) {
  Bytes folder;
  Record(folder, 0, "1.prf", profiles[0]);
  Record(folder, 0, "2.prf", profiles[1]);
  Record(folder, 0, "3.prf", Bytes(profiles[1].begin(), profiles[1].begin() + 6));
  // Kinds 1, 2 and 4 become a folder, a pipe and a link to /dev/zero under names that look like
  // profiles. They carry no content, but their two zero length bytes are still written.
  Record(folder, 1, "4.prf", {});
  Record(folder, 2, "5.prf", {});
  Record(folder, 4, "6.prf", {});
  Record(folder, 0, "start.ini", {3, 0, 0, 0, 'A', 'n', 'n'});
  Record(folder, 0, "2.prf.tmp", profiles[0]);
  Seed("profiles_list", "folder.bin", folder);
  Bytes odd;
  // Names that strain the reading of a number: a negative one, one too large for 32 bits, one with
  // no digits at all, and one with letters and an upper-case extension.
  Record(odd, 0, "-7.prf", profiles[1]);
  Record(odd, 0, "99999999999.prf", profiles[0]);
  Record(odd, 0, ".prf", profiles[0]);
  Record(odd, 0, "x.PRF", profiles[0]);
  Seed("profiles_list", "odd_names.bin", odd);
}

void XmlSeeds() {
  Seed("locale", "embedded_table.xml", FromBlob(res::Example01Xml()));
  // Read from the source tree at run time, so the sources must still be where they were at build
  // time.
  Seed("locale", "table_utf8.xml", fuzz::ReadFile(std::string(QVX_SOURCE_DIR) + "/resources/example_01.xml"));
  // A short table gives the mutator many shapes in few bytes: an entity, a CDATA section, a trans
  // without a language, an empty one, and a value that is not wholly a number. Both tags are ones
  // the locale target looks up.
  const std::string small =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<locale default=\"es\">\n"
      "<tag name=\"NewPlayer\"><trans lang=\"en\" value=\"3\">New player</trans>"
      "<trans lang=\"es\">Jugador nuevo &amp; \xc3\xb1</trans></tag>\n"
      "<tag name=\"Welcome\"><trans>Hola<![CDATA[ <b> ]]></trans><trans lang=\"fr\" value=\"-2x\"/></tag>\n"
      "</locale>\n";
  Seed("locale", "small.xml", Bytes(small.begin(), small.end()));
  Seed("languages", "embedded_list.xml", FromBlob(res::LanguagesXml()));
  // The three entries differ in what they leave out: the native name, nothing, and every
  // attribute.
  const std::string list =
      "<?xml version=\"1.0\"?><languages><lang iso=\"en\" language=\"English\"/>"
      "<lang iso=\"es\" language=\"Spanish\" native=\"Espa\xc3\xb1ol\"/><lang/></languages>";
  Seed("languages", "small.xml", Bytes(list.begin(), list.end()));
}

void PngSeeds() {
  struct Kind {
    int colour, depth;
    bool interlaced, transparency;
  };
  // Covers the 15 pairs of colour type and bit depth that PNG allows, with 6 at 8 bits given
  // twice, plain and interlaced. Transparency is set only for types 0, 2 and 3, as PNG forbids
  // that chunk where pixels carry their own alpha.
  const Kind kKinds[] = {{0, 1, false, false}, {0, 2, false, true}, {0, 4, true, false}, {0, 8, false, true},
                         {0, 16, true, false}, {2, 8, false, true}, {2, 16, false, false}, {3, 1, false, false},
                         {3, 2, true, true},   {3, 4, false, true}, {3, 8, false, false}, {4, 8, true, false},
                         {4, 16, false, false}, {6, 8, false, false}, {6, 8, true, false}, {6, 16, false, false}};
  for (const Kind& k : kKinds) {
    pngbytes::Picture p;
    // Five pixels leave the last byte of a row part filled at depths 1, 2 and 4, and five is the
    // least width that gives the second interlace pass, which starts at column 4, a pixel.
    p.width = 5;
    p.height = 9;
    p.colour_type = k.colour;
    p.bit_depth = k.depth;
    p.interlaced = k.interlaced;
    p.transparency = k.transparency;
    // The suffixes keep rows of equal type and depth apart: {3, 2, true, true} becomes
    // c3_d2_i_t.png.
    Seed("png", "c" + std::to_string(k.colour) + "_d" + std::to_string(k.depth) + (k.interlaced ? "_i" : "") +
                    (k.transparency ? "_t" : "") + ".png",
         pngbytes::Make(p));
  }
  const plat::Pixmap pm = plat::CreatePixmap(6, 4);
  // The unsigned product wraps past 32 bits, so pixel 16 is 0x02030400; the spread gives varied
  // alpha and colour, starting from an all-zero pixel.
  for (int i = 0; i < 24; ++i) pm->pixels[static_cast<std::size_t>(i)] = 0x10203040u * static_cast<std::uint32_t>(i);
  const std::string path = fuzz::Scratch() + "saved.png";
  if (!plat::SavePixmapPNG(pm, path)) std::abort();
  Seed("png", "saved_by_the_game.png", fuzz::ReadFile(path));
}

// A font file laid out by hand: version 2 or 3, a few glyphs on its pages, two kerning pairs.
Bytes Font(int version, bool packed, int pages = 1, const std::string& names = std::string("page_0.png", 11)) {
  Bytes b = {'B', 'M', 'F', static_cast<std::uint8_t>(version)};
  // Numbers go out low byte first, and negative ones as two's complement: -2 in 16 bits is FE FF.
  auto u8 = [&](int v) { b.push_back(static_cast<std::uint8_t>(v)); };
  auto u16 = [&](int v) { u8(v), u8(v >> 8); };
  auto u32 = [&](int v) { u16(v), u16(v >> 16); };
  auto block = [&](int type, const Bytes& body) {
    u8(type);
    // In version 2 the length counts its own four bytes, in version 3 only the body: the 18 bytes
    // of info are announced as 22 or as 18.
    u32(static_cast<int>(body.size()) + (version == 2 ? 4 : 0));
    b.insert(b.end(), body.begin(), body.end());
  };
  const Bytes info = {20, 0, 0xC0, 0, 100, 0, 1, 1, 1, 1, 2, 3, 0, 'S', 'e', 'e', 'd', 0};
  block(1, info);
  Bytes common = {24, 0, 18, 0, 64, 0, 64, 0, static_cast<std::uint8_t>(pages), 0,
                  static_cast<std::uint8_t>(packed ? 1 : 0)};
  // Version 3 adds four channel bytes, making this block 15 bytes instead of 11.
  if (version == 3) common.insert(common.end(), {0, 4, 4, 4});
  block(2, common);
  // The names go in byte for byte; the default is given a length of 11 to keep the NUL after the
  // ten characters of page_0.png.
  block(3, Bytes(names.begin(), names.end()));
  Bytes chars;
  auto c8 = [&](int v) { chars.push_back(static_cast<std::uint8_t>(v)); };
  auto c16 = [&](int v) { c8(v), c8(v >> 8); };
  // The font target draws 0xF1 in its text and asks for 0x20AC by number, so both lookups can
  // succeed on an unmutated seed.
  const int ids[] = {'A', 'B', ' ', 0xF1, 0x20AC};
  int x = 0;
  for (const int id : ids) {
    // Only the id widens between versions, so a glyph record takes 18 bytes in version 2 and 20 in
    // version 3.
    if (version == 2) c16(id); else c16(id), c16(id >> 16);
    c16(x), c16(0), c16(8), c16(12), c16(1), c16(-2), c16(10);
    // x / 8 is the glyph's index, 0 to 4. With four pages they land on 0, 1, 2, 3, 0, and packed
    // glyphs take channel bits 1, 2, 4, 8, 1; unpacked ones use 15, all four channels. pages must
    // not be zero.
    c8(x / 8 % pages), c8(packed ? 1 << (x / 8 % 4) : 15);
    x += 8;
  }
  block(4, chars);
  Bytes kerning;
  auto k8 = [&](int v) { kerning.push_back(static_cast<std::uint8_t>(v)); };
  auto k16 = [&](int v) { k8(v), k8(v >> 8); };
  for (const auto& [first, second, amount] : {std::tuple{'A', 'B', -3}, std::tuple{'B', 'A', 2}}) {
    // Version 3 ids are 32 bits wide, hence the zero upper halves: a pair takes 6 bytes in version
    // 2 and 10 in version 3.
    if (version == 2) k16(first), k16(second); else k16(first), k16(0), k16(second), k16(0);
    k16(amount);
  }
  block(5, kerning);
  u8(0);
  return b;
}

void FontSeeds() {
  Seed("bmfont", "v3.fnt", Font(3, false));
  Seed("bmfont", "v3_packed.fnt", Font(3, true));
  Seed("bmfont", "v2.fnt", Font(2, false));
  // Every block twice over: readers must not build on what an earlier block of the same kind left.
  Bytes twice = Font(3, true);
  const Bytes again = Font(3, false);
  // Dropping the closing zero byte and skipping the second font's four-byte header leaves one
  // header, ten blocks and one closing zero.
  twice.pop_back();
  twice.insert(twice.end(), again.begin() + 4, again.end());
  Seed("bmfont", "v3_blocks_twice.fnt", twice);
  Seed("bmfont", "v3_pages.fnt", Font(3, true, 4, "page_0.png p.png page_0.png ch1_0.png"));
}

// The generated fonts, and a few of the smaller pictures, of a normal build.
void BuildSeeds(const std::string& folder) {
  // A folder that cannot be opened yields an empty loop instead of an exception, so it simply adds
  // no seeds.
  std::error_code ec;
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    const auto size = entry.file_size(ec);
    if (entry.path().extension() == ".fnt") Seed("bmfont", "built_" + name, fuzz::ReadFile(entry.path()));
    // At most eight pictures of up to 16 KiB come from each folder, in whatever order the file
    // system lists them; fonts have no such limit.
    if (entry.path().extension() == ".png" && size <= 16 * 1024 && pictures < 8) {
      Seed("png", "built_" + name, fuzz::ReadFile(entry.path()));
      ++pictures;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qvx_fuzz_seeds <corpus folder> [folder of generated files]...\n");
    return 2;
  }
  out_root = argv[1];
  // Has to come before the seeds are made, because the profiles are saved through Data_Folder.
  // ProfileSeeds must in turn run before ListingSeeds, which indexes the vector it fills.
  fuzz::UseDataFolder();
  std::vector<Bytes> profiles;
  ProfileSeeds(profiles);
  SettingsSeeds();
  ListingSeeds(profiles);
  XmlSeeds();
  PngSeeds();
  FontSeeds();
  for (int i = 2; i < argc; ++i) BuildSeeds(argv[i]);
  std::printf("%d seed files in %s\n", written, out_root.c_str());
  return 0;
}

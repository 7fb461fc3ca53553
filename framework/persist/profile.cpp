/*
 * Keeps one player's rules and file. The rules are arithmetic on the fields: points eat into an
 * objective, reached objectives become cups, cups become keys, and streaks and records compare a
 * new result with stored ones. CreateMyFile picks the number that saving, loading, deleting and
 * the gallery picture's path depend on, so it or Set_Profile comes first. SaveMe and LoadMe walk
 * the same fields in the same order with no tags between them, so the two must change together.
 * Loading works on copies and replaces the profile only after the whole file was read and its
 * ranges were corrected.
 */
#include "framework/persist/profile.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "framework/media/projection.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/safe_save.hpp"
#include "platform/filesys.hpp"
#include "platform/random.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// Profile arithmetic wraps like the 32-bit integers the files hold, even on corrupt values.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

constexpr int kOnlineIdLength = 40;
// The 224 is the fixed part of the file: 50 integers and 2 floats of 4 bytes make 208, and 16
// single bytes complete it. A new stored field must raise it.
static_assert(kLongestProfileFile > 224 + 2 * std::size_t{plat::kMaxStringCount} + kOnlineIdLength);

// The number that names the file; anything else could point the file outside the data folder.
bool IsFileNumber(const std::string& name) {
  // The empty name needs its own test, because all_of is true for an empty range. Ten digits are
  // enough for the largest int, 2147483647.
  if (name.empty() || name.size() > 10) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A gallery position the picture can hold; a damaged one (NaN, far off) would keep every face out.
float OnScreen(float v, int size) {
  // Written as a negated comparison because every comparison with NaN is false: NaN and -5 both
  // give 0, while a value past the edge gives the size itself.
  if (!(v >= 0.0f)) return 0.0f;
  return std::min(v, static_cast<float>(size));
}

std::uint8_t Within(std::uint8_t v, int lo, int hi) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), lo, hi));
}

// The count is in bytes and goes first, since the text has no end mark and the reader must know
// where the next field begins.
void WriteCountedString(const plat::Stream& s, const std::string& text) {
  plat::WriteInt(s, static_cast<int>(text.size()));
  plat::WriteString(s, text);
}

std::string ReadCountedString(const plat::Stream& s) { return plat::ReadString(s, plat::ReadInt(s)); }

std::uint8_t ReadU8(const plat::Stream& s) { return static_cast<std::uint8_t>(plat::ReadByte(s)); }

// The five streaks share one rule: the counter counts levels in a row that kept the direction of the
// level before, the flag is that direction (1 = better).
int Racha(int v, int previous, int& counter, std::uint8_t& flag) {
  // With previous 50 and flag 0, a result of 80 turns the direction: counter 0, flag 1, return 30.
  // If the next level is better again, the counter becomes 1, so it is one less than the length of
  // the run.
  if (v > previous) {
    counter = flag == 1 ? Wrap(std::int64_t{counter} + 1) : 0;
    flag = 1;
    return Wrap(std::int64_t{v} - previous);
  }
  // An equal result lands here too: it counts as not better, ends a good streak and returns 0. The
  // return value is a distance, so the caller reads the direction from the flag.
  counter = flag == 1 ? 0 : Wrap(std::int64_t{counter} + 1);
  flag = 0;
  return Wrap(std::int64_t{previous} - v);
}

void Record(int v, int& record) {
  if (v > record) record = v;
}

// File number 7 gives "achiBackDef07.png" in the data folder, so each file number has its own
// picture.
std::string AchBackPathFor(const std::string& file_name) {
  return Data_Folder + "achiBackDef0" + file_name + ".png";
}

}  // namespace

// The inventory is filled before Me is replaced, so code that goes through Me never sees the empty
// one. The profile has no file number yet and SaveMe refuses it until it gets one.
std::shared_ptr<T_profile> T_profile::createme() {
  auto p = std::make_shared<T_profile>();
  p->InitInventario();
  Me = p;
  return p;
}

std::string T_profile::FilePathOf(const std::string& file_name) { return Data_Folder + file_name + ".prf"; }

std::string T_profile::FilePath() const { return FilePathOf(MyFile_name); }

// Needs MyFile_name to be set, because the picture's path is built from it.
void T_profile::CreateAchievementBackground() {
  Str_AchBack = AchBackPathFor(MyFile_name);
  FinishBackgroundSaves();  // a gallery save still on its way must not land over the fresh copy
  if (!MayWriteInDataFolder(Str_AchBack) || !plat::CopyFile(kDefaultAchBack, Str_AchBack))
    plat::Print("Error en la creacion del AchievementBackground");
  plat::Print("Creado Archivo: " + Str_AchBack);
}

// Returns the points still missing to the next threshold and sets the category text on the way: a
// score of 9500 gives "Novice" and 500.
int T_profile::Calc_Categoria() {
  // The category follows the active player, whichever profile asks.
  const int s = Me ? Me->Player_Score : Player_Score;
  if (s < 10000) {
    Str_MyCategoria = "Novice";
    // A hugely negative score would overflow a plain int subtraction, hence the 64-bit step; the
    // middle branch below cannot overflow, as its score lies between 10000 and 499999.
    return Wrap(10000 - std::int64_t{s});
  }
  if (s < 500000) {
    Str_MyCategoria = "Amateur";
    return 500000 - s;
  }
  if (s == 900000) return 0;
  Str_MyCategoria = "Professional";
  return Wrap(900000 - std::int64_t{s});
}

// Each of the three cup counts must reach the target. With target 2, cups of 3, 2 and 2 earn one
// key and raise the target to 3, so the next call fails until the two lower counts grow.
bool T_profile::Calc_KeyEarned() {
  for (const int cups : Arr_Cups_Won)
    if (cups < byte_Key_ObjectiveCups) return false;
  ++byte_Key_ObjectiveCups;  // a byte: 255 wraps to 0
  PLayer_Keys = Wrap(std::int64_t{PLayer_Keys} + 1);
  return true;
}

// With 300 points to go, 350 points leave NextObjective at -50 and add a cup. It stays there until
// Calc_NextObjective sets a new target, and another call before that would count a second cup.
bool T_profile::Calc_ObjectiveReached(int points) {
  NextObjective = Wrap(std::int64_t{NextObjective} - points);
  if (NextObjective > 0) return false;
  if (Cup_Objetive < Arr_Cups_Won.size())
    Arr_Cups_Won[Cup_Objetive] = Wrap(std::int64_t{Arr_Cups_Won[Cup_Objetive]} + 1);
  return true;
}

// The target grows with the cups already won of the chosen kind: silver with 2 cups won gives 1000
// * 3 = 3000. Call it after the cup has been counted or the kind has changed.
void T_profile::Calc_NextObjective() {
  static constexpr int kBase[3] = {700, 1000, 1600};
  if (Cup_Objetive >= Arr_Cups_Won.size()) {
    NextObjective = 0;
    return;
  }
  NextObjective = Wrap(std::int64_t{kBase[Cup_Objetive]} * (std::int64_t{Arr_Cups_Won[Cup_Objetive]} + 1));
}

// Changes the counter and the flag but not int_BonusTotal_Anterior, so a second call with the same
// value counts the level twice. The other four streak methods behave alike.
int T_profile::Calc_Racha_BnsAnterior(int v) {
  return Racha(v, int_BonusTotal_Anterior, int_Racha_counter_bonus, Byte_Racha_Buena_Bonus);
}

int T_profile::Calc_Racha_TimeBonusAnt(int v) {
  return Racha(v, int_TimeBonus_Anterior, int_Racha_Counter_TimeBonus, Byte_Racha_Buena_TimeBonus);
}

int T_profile::Calc_Racha_InventorPTS(int v) {
  plat::Print("Byte_Racha_Buena_Inventorpts:" + plat::StringFromInt(Byte_Racha_Buena_Inventorpts));
  const int r = Racha(v, int_Inventorpts_Anterior, int_Racha_Counter_Inventorpts, Byte_Racha_Buena_Inventorpts);
  plat::Print("int_Racha_Counter_Inventorpts: " + plat::StringFromInt(int_Racha_Counter_Inventorpts));
  return r;
}

int T_profile::Calc_Racha_MerchantPTS(int v) {
  const int r = Racha(v, int_Merchantpts_Anterior, int_Racha_Counter_Merchantpts, Byte_Racha_Buena_Merchantpts);
  plat::Print("int_Racha_Counter_Merchantpts: " + plat::StringFromInt(int_Racha_Counter_Merchantpts));
  return r;
}

int T_profile::Calc_Racha_DiplomatPTS(int v) {
  return Racha(v, int_Diplomatpts_Anterior, int_Racha_Counter_Diplomatpts, Byte_Racha_Buena_Diplomatpts);
}

// The result is always 0 and does not tell whether a record fell; compare MostPoints_Bonus before
// and after to know. The three methods below do the same for their own record.
int T_profile::Calc_HighestBonus(int v) {
  Record(v, MostPoints_Bonus);
  return 0;
}

int T_profile::Calc_HighestDiplomacy(int v) {
  Record(v, MostPoints_Diplomacy);
  return 0;
}

int T_profile::Calc_HighestMerchant(int v) {
  Record(v, MostPoints_Merchant);
  return 0;
}

int T_profile::Calc_HighestInventor(int v) {
  Record(v, MostPoints_Inventor);
  return 0;
}

void T_profile::Set_Profile(const std::string& fileName, const std::string& playerName) {
  MyFile_name = fileName;
  Player_Name = playerName;
}

void T_profile::CreateMyFile(int n) {
  // The number after n, unless something already lies under it (a file the listing could not read,
  // say): then the next free one, going on from 1 past the top, so that no file is ever replaced.
  std::int64_t k = std::int64_t{n} + 1;
  // The 64-bit counter lets n be INT_MAX: n + 1 does not overflow and the next line turns it into
  // 1. Only the name is chosen here, so a second profile numbered before this one is saved could
  // get the same number.
  for (std::int64_t tried = 0; tried < INT_MAX; ++tried, ++k) {
    if (k < 1 || k > INT_MAX) k = 1;
    if (plat::FileType(FilePathOf(plat::StringFromInt(static_cast<int>(k)))) == plat::FILETYPE_NONE) break;
  }
  MyFile_name = plat::StringFromInt(static_cast<int>(k));
}

bool T_profile::DeleteMyFile() {
  // The name is tested first, so a profile without a proper number never reaches DeleteFile.
  const bool ok = IsFileNumber(MyFile_name) && plat::DeleteFile(FilePath());
  plat::Print((ok ? "File deleted profile N: " : "Unable to delete profile N: ") + MyFile_name);
  return ok;
}

bool T_profile::SaveMe() {
  if (!IsFileNumber(MyFile_name)) {
    plat::Print("Unable to save player profile: no file number \"" + MyFile_name + "\"");
    return false;
  }
  // The callback runs before SaveFileAtomically returns, so it writes the fields as they are now.
  // A field put in the middle would shift everything after it for the files players already have.
  const bool ok = SaveFileAtomically(FilePath(), [this](const plat::Stream& s) {
    WriteCountedString(s, Player_Name);
    plat::WriteInt(s, Player_Score);
    plat::WriteInt(s, Player_Money);
    plat::WriteInt(s, PLayer_Keys);
    plat::WriteByte(s, byte_Key_ObjectiveCups);
    for (const int v : Arr_Inventario) plat::WriteInt(s, v);
    for (const int v : Arr_Cups_Won) plat::WriteInt(s, v);
    plat::WriteByte(s, Cup_Objetive);
    plat::WriteInt(s, NextObjective);
    plat::WriteInt(s, NivelesJugados);
    plat::WriteByte(s, Byte_Fullscreen);
    // The order in this list is the order in the file; swapping two names would silently exchange
    // their values on the next load, since both are plain integers.
    for (const int v : {int_PiezasCompradas, int_PiezasVendidas, int_DineroGastado, int_DineroGanado,
                        int_NecesidadesenTotal, int_MatchesEntotal, int_MatchesqueSuperaronelMaximo,
                        int_PiezasUsadasenTotal, int_PuntosPenalizadosenTotal, int_EficienciaSatisfaccion,
                        int_DiplomacyBonus, int_MerchantBonus, int_Last_Dificulty, int_TimeBonus_Anterior,
                        int_BonusTotal_Anterior, int_Inventorpts_Anterior, int_Merchantpts_Anterior,
                        int_Diplomatpts_Anterior, int_Racha_Counter_TimeBonus, int_Racha_counter_bonus,
                        int_Racha_Counter_Inventorpts, int_Racha_Counter_Merchantpts,
                        int_Racha_Counter_Diplomatpts})
      plat::WriteInt(s, v);
    for (const int v : {Byte_Racha_Buena_TimeBonus, Byte_Racha_Buena_Bonus, Byte_Racha_Buena_Inventorpts,
                        Byte_Racha_Buena_Merchantpts, Byte_Racha_Buena_Diplomatpts})
      plat::WriteByte(s, v);
    for (const int v : {int_Last_Personas, int_Last_Piezas, int_Last_Envidia}) plat::WriteInt(s, v);
    for (const int v : {byte_Max_Personas, byte_Max_Piezas, byte_Max_Envidia}) plat::WriteByte(s, v);
    for (const int v : {MostPoints_Inventor, MostPoints_Diplomacy, MostPoints_Merchant, MostPoints_Bonus})
      plat::WriteInt(s, v);
    for (const int v : {byte_Tutorial, byte_GoodPersonQuestions, byte_Volume_sound, byte_Volume_Music,
                        byte_SpeedupAble})
      plat::WriteByte(s, v);
    plat::WriteFloat(s, flt_LastFace_X);
    plat::WriteFloat(s, flt_lastFace_y);
    WriteCountedString(s, Str_AchBack);
    plat::WriteInt(s, int_Reserved);
    plat::WriteString(s, str_Online_id);  // no count: it runs to the end of the file
  });
  if (!ok) plat::Print("Unable to save player profile: " + FilePath() + " (the previous file is kept)");
  return ok;
}

bool T_profile::LoadAs(int number, const std::string& name) {
  // The whole profile is copied so that a failed load leaves even the file number and name alone.
  // On success the values are moved into this same object, so pointers to it, Me among them, stay
  // valid.
  T_profile loaded = *this;
  loaded.Set_Profile(plat::StringFromInt(number), name);
  if (!loaded.LoadMe()) return false;
  *this = std::move(loaded);
  return true;
}

bool T_profile::LoadMe() {
  // Only a plain file no longer than a profile, as in the listing: a pipe or a device in its place
  // would hang the game or fill its memory.
  const plat::Stream s = IsFileNumber(MyFile_name) ? plat::ReadStream(FilePath(), kLongestProfileFile) : nullptr;
  if (!s) {
    plat::Print("unable to load player profile");
    return false;
  }
  // Read into a copy so that a corrupt file changes nothing.
  T_profile r = *this;
  // This replaces whatever name the caller had set. Fields the file does not hold, such as
  // MyFile_name and Str_MyCategoria, keep the values copied from this profile.
  r.Player_Name = ReadCountedString(s);
  r.Player_Score = plat::ReadInt(s);
  r.Player_Money = plat::ReadInt(s);
  r.PLayer_Keys = plat::ReadInt(s);
  r.byte_Key_ObjectiveCups = ReadU8(s);
  for (int& v : r.Arr_Inventario) v = plat::ReadInt(s);
  for (int& v : r.Arr_Cups_Won) v = plat::ReadInt(s);
  r.Cup_Objetive = ReadU8(s);
  r.NextObjective = plat::ReadInt(s);
  r.NivelesJugados = plat::ReadInt(s);
  r.Byte_Fullscreen = ReadU8(s);
  for (int* v : {&r.int_PiezasCompradas, &r.int_PiezasVendidas, &r.int_DineroGastado, &r.int_DineroGanado,
                 &r.int_NecesidadesenTotal, &r.int_MatchesEntotal, &r.int_MatchesqueSuperaronelMaximo,
                 &r.int_PiezasUsadasenTotal, &r.int_PuntosPenalizadosenTotal, &r.int_EficienciaSatisfaccion,
                 &r.int_DiplomacyBonus, &r.int_MerchantBonus, &r.int_Last_Dificulty, &r.int_TimeBonus_Anterior,
                 &r.int_BonusTotal_Anterior, &r.int_Inventorpts_Anterior, &r.int_Merchantpts_Anterior,
                 &r.int_Diplomatpts_Anterior, &r.int_Racha_Counter_TimeBonus, &r.int_Racha_counter_bonus,
                 &r.int_Racha_Counter_Inventorpts, &r.int_Racha_Counter_Merchantpts,
                 &r.int_Racha_Counter_Diplomatpts})
    *v = plat::ReadInt(s);
  for (std::uint8_t* v : {&r.Byte_Racha_Buena_TimeBonus, &r.Byte_Racha_Buena_Bonus, &r.Byte_Racha_Buena_Inventorpts,
                          &r.Byte_Racha_Buena_Merchantpts, &r.Byte_Racha_Buena_Diplomatpts})
    *v = ReadU8(s);
  for (int* v : {&r.int_Last_Personas, &r.int_Last_Piezas, &r.int_Last_Envidia}) *v = plat::ReadInt(s);
  for (std::uint8_t* v : {&r.byte_Max_Personas, &r.byte_Max_Piezas, &r.byte_Max_Envidia}) *v = ReadU8(s);
  for (int* v : {&r.MostPoints_Inventor, &r.MostPoints_Diplomacy, &r.MostPoints_Merchant, &r.MostPoints_Bonus})
    *v = plat::ReadInt(s);
  for (std::uint8_t* v : {&r.byte_Tutorial, &r.byte_GoodPersonQuestions, &r.byte_Volume_sound,
                          &r.byte_Volume_Music, &r.byte_SpeedupAble})
    *v = ReadU8(s);
  r.flt_LastFace_X = plat::ReadFloat(s);
  r.flt_lastFace_y = plat::ReadFloat(s);
  // Read to move past it in the file; the value is replaced further down by a path built from the
  // file number.
  r.Str_AchBack = ReadCountedString(s);
  r.int_Reserved = plat::ReadInt(s);
  r.str_Online_id = plat::ReadString(s, kOnlineIdLength);
  // One test after the last read covers all the reads above, so nothing in r may be used as an
  // index or a size before this point.
  if (s->Corrupt()) {
    plat::Print("unable to load player profile");
    return false;
  }
  // Values the rules index arrays with, or write to, are not taken on trust.
  r.Cup_Objetive = std::min<std::uint8_t>(r.Cup_Objetive, 2);
  // Nor the sizes of the screens: the spinners offer no more than the configuration can show, and
  // the next face lands on the gallery picture.
  r.byte_Max_Personas = Within(r.byte_Max_Personas, kMin_Personas, kMost_Personas);
  // A stored 200 becomes 12 and a stored 0 becomes 3.
  r.byte_Max_Piezas = Within(r.byte_Max_Piezas, kMin_Piezas, kMost_Piezas);
  r.byte_Max_Envidia = Within(r.byte_Max_Envidia, kMin_Envidia, kMost_Envidia);
  r.flt_LastFace_X = OnScreen(r.flt_LastFace_X, Screen_Width);
  r.flt_lastFace_y = OnScreen(r.flt_lastFace_y, Screen_Height);
  // A path stored in the file could name another folder or another player's picture, so the
  // profile's own is rebuilt each time.
  r.Str_AchBack = AchBackPathFor(r.MyFile_name);
  *this = std::move(r);
  return true;
}

void T_profile::InitInventario() { Arr_Inventario.fill(999); }

// Valid indexes are 0 to 8, and others are ignored without a message. The index is tested as a
// signed int, so that -1 is caught as well.
void T_profile::AddPieza(int i) {
  if (i >= 0 && i < static_cast<int>(Arr_Inventario.size())) Arr_Inventario[i] = Wrap(std::int64_t{Arr_Inventario[i]} + 1);
}

void T_profile::quitarPieza(int i) {
  if (i >= 0 && i < static_cast<int>(Arr_Inventario.size())) Arr_Inventario[i] = Wrap(std::int64_t{Arr_Inventario[i]} - 1);
}

// Replaces all nine counts with separate random draws; the earlier stock is lost.
void T_profile::RandomizeContentInventario() {
  for (int& v : Arr_Inventario) v = plat::Rand(10, 1);
}

/*
 * Checks T_profile from two sides: the exact bytes of its file, and the rules that update cups,
 * keys, streaks and records. FillDistinct and DistinctFile state the same values twice, as fields
 * and as hand-laid bytes, so saving and loading are each measured against something the class did
 * not produce. Other tests damage those bytes at known offsets, or break off a save, and look at
 * what a load then gives. NewProfile goes through createme, which makes the new object the shared
 * T_profile::Me, so TearDown lets go of it after each test.
 */
#include "framework/persist/profile.hpp"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/persist/safe_save.hpp"
#include "persist_fixture.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"

namespace {

// The id is stored last and without a count in front, so its fixed length of 40 is what tells a
// reader how much to take.
const std::string kOnlineId = "0123456789abcdefghijABCDEFGHIJ0123456789";  // 40 characters

// Every stored field with a value of its own, so that a field written to or read from the wrong
// place shows up.
void FillDistinct(T_profile& p, const std::string& ach_back) {
  p.Player_Name = "Ann";
  p.Player_Score = 123456;
  p.Player_Money = -7;
  p.PLayer_Keys = 3;
  p.byte_Key_ObjectiveCups = 4;
  for (int i = 0; i < 9; ++i) p.Arr_Inventario[i] = 11 + i;
  p.Arr_Cups_Won = {21, 22, 23};
  p.Cup_Objetive = 1;
  p.NextObjective = 2500;
  p.NivelesJugados = 31;
  p.Byte_Fullscreen = 1;
  // The pointers stand in file order, and the 23 fields receive 101 to 123 in turn. DistinctFile
  // writes the same run with a plain loop, so a new field has to go into both at the same place.
  int v = 101;
  for (int* f : {&p.int_PiezasCompradas, &p.int_PiezasVendidas, &p.int_DineroGastado, &p.int_DineroGanado,
                 &p.int_NecesidadesenTotal, &p.int_MatchesEntotal, &p.int_MatchesqueSuperaronelMaximo,
                 &p.int_PiezasUsadasenTotal, &p.int_PuntosPenalizadosenTotal, &p.int_EficienciaSatisfaccion,
                 &p.int_DiplomacyBonus, &p.int_MerchantBonus, &p.int_Last_Dificulty, &p.int_TimeBonus_Anterior,
                 &p.int_BonusTotal_Anterior, &p.int_Inventorpts_Anterior, &p.int_Merchantpts_Anterior,
                 &p.int_Diplomatpts_Anterior, &p.int_Racha_Counter_TimeBonus, &p.int_Racha_counter_bonus,
                 &p.int_Racha_Counter_Inventorpts, &p.int_Racha_Counter_Merchantpts,
                 &p.int_Racha_Counter_Diplomatpts})
    *f = v++;
  p.Byte_Racha_Buena_TimeBonus = 1;
  p.Byte_Racha_Buena_Bonus = 0;
  p.Byte_Racha_Buena_Inventorpts = 1;
  p.Byte_Racha_Buena_Merchantpts = 0;
  p.Byte_Racha_Buena_Diplomatpts = 1;
  p.int_Last_Personas = 41;
  p.int_Last_Piezas = 42;
  p.int_Last_Envidia = 43;
  p.byte_Max_Personas = 5;
  p.byte_Max_Piezas = 6;
  p.byte_Max_Envidia = 4;
  p.MostPoints_Inventor = 51;
  p.MostPoints_Diplomacy = 52;
  p.MostPoints_Merchant = 53;
  p.MostPoints_Bonus = 54;
  p.byte_Tutorial = 0;
  p.byte_GoodPersonQuestions = 1;
  p.byte_Volume_sound = 200;
  p.byte_Volume_Music = 255;
  p.byte_SpeedupAble = 1;
  p.str_Online_id = kOnlineId;
  p.flt_LastFace_X = 1.5f;
  p.flt_lastFace_y = 2.25f;
  p.Str_AchBack = ach_back;
  p.int_Reserved = 77;
}

// The same values, laid out by hand in file order.
Bytes DistinctFile(const std::string& ach_back) {
  // Field order and width are the file format, and old files depend on them. The name and the
  // picture path vary in length, so the position of whatever follows them shifts with their sizes.
  Bytes b;
  b.str("Ann").i32(123456).i32(-7).i32(3).u8(4);
  for (int i = 0; i < 9; ++i) b.i32(11 + i);
  b.i32(21).i32(22).i32(23).u8(1).i32(2500).i32(31).u8(1);
  for (int v = 101; v <= 123; ++v) b.i32(v);
  b.u8(1).u8(0).u8(1).u8(0).u8(1);
  b.i32(41).i32(42).i32(43).u8(5).u8(6).u8(4);
  b.i32(51).i32(52).i32(53).i32(54);
  b.u8(0).u8(1).u8(200).u8(255).u8(1);
  b.f32(1.5f).f32(2.25f).str(ach_back).i32(77).raw(kOnlineId);
  return b;
}

class ProfileTest : public PersistTest {
 protected:
  void TearDown() override {
    // Both the active profile and the scripted random numbers are global and would otherwise leak
    // into the next test.
    T_profile::Me.reset();
    plat::ClearRandScript();
    PersistTest::TearDown();
  }
  // Each call replaces T_profile::Me, so the profile made last is the active one; earlier ones
  // live on only through the pointers the test holds.
  std::shared_ptr<T_profile> NewProfile(const std::string& number, const std::string& name) {
    auto p = T_profile::createme();
    p->Set_Profile(number, name);
    return p;
  }
  std::string Prf(const std::string& number) const { return Data_Folder + number + ".prf"; }
  std::string AchBack(const std::string& number) const { return Data_Folder + "achiBackDef0" + number + ".png"; }
};

TEST_F(ProfileTest, SaveWritesEveryFieldInFileOrder) {
  auto p = NewProfile("3", "");
  FillDistinct(*p, AchBack("3"));
  ASSERT_TRUE(p->SaveMe());
  EXPECT_EQ(ReadBytes(Prf("3")), DistinctFile(AchBack("3")).v);
}

TEST_F(ProfileTest, LoadReadsEveryFieldBackFromAHandBuiltFile) {
  WriteBytes(Prf("3"), DistinctFile(AchBack("3")).v);
  // Starts under another name, so that "Ann" can only come from the file.
  auto p = NewProfile("3", "someone else");
  ASSERT_TRUE(p->LoadMe());
  EXPECT_EQ(p->Player_Name, "Ann");
  EXPECT_EQ(p->MyFile_name, "3");
  EXPECT_EQ(p->Arr_Inventario[8], 19);
  EXPECT_EQ(p->Cup_Objetive, 1);
  EXPECT_EQ(p->int_Racha_Counter_Diplomatpts, 123);
  EXPECT_EQ(p->byte_Volume_Music, 255);
  EXPECT_EQ(p->flt_lastFace_y, 2.25f);
  EXPECT_EQ(p->int_Reserved, 77);
  EXPECT_EQ(p->str_Online_id, kOnlineId);
  // Written back unchanged: with the save test above, every field made the trip to its own place.
  ASSERT_TRUE(p->SaveMe());
  EXPECT_EQ(ReadBytes(Prf("3")), DistinctFile(AchBack("3")).v);
}

TEST_F(ProfileTest, NewProfileFileLayoutAndGrowthAfterReload) {
  auto p = NewProfile("3", "Ann");
  EXPECT_EQ(p, T_profile::Me);
  p->CreateAchievementBackground();
  p->flt_LastFace_X = 1.5f;
  ASSERT_TRUE(p->SaveMe());
  const std::vector<std::uint8_t> f = ReadBytes(Prf("3"));
  // Here n and m are the lengths of the name and of the picture path. All else takes 224 bytes,
  // and a new profile's id is the single character "0", hence the extra 1.
  const int n = 3, m = static_cast<int>(AchBack("3").size());
  ASSERT_EQ(static_cast<int>(f.size()), 224 + n + m + 1);

  auto at = [&](int offset, int size) {
    std::vector<int> r;
    for (int i = 0; i < size; ++i) r.push_back(f.at(static_cast<std::size_t>(offset + i)));
    return r;
  };
  struct Field {
    const char* what;
    int offset;
    std::vector<int> bytes;
  };
  // Offsets after the name include n. The key cups, for example, follow the count (4), the name
  // (n) and three integers (12), which gives 16 + n. A changed offset here means that existing
  // files would no longer be read correctly.
  const Field fields[] = {
      {"name count", 0, {3, 0, 0, 0}},
      {"name", 4, {'A', 'n', 'n'}},
      {"score", 4 + n, {0, 0, 0, 0}},
      {"key cups", 16 + n, {1}},
      {"inventory[0]", 17 + n, {0xE7, 0x03, 0, 0}},  // 999
      {"inventory[8]", 49 + n, {0xE7, 0x03, 0, 0}},
      {"cup aimed at", 65 + n, {0}},
      {"next objective", 66 + n, {0xE8, 0x03, 0, 0}},  // 1000
      {"full screen", 74 + n, {0}},
      {"spinner maxima", 184 + n, {3, 3, 2}},
      {"options", 203 + n, {1, 1, 100, 100, 0}},
      {"last face x", 208 + n, {0x00, 0x00, 0xC0, 0x3F}},  // 1.5f
      {"picture path count", 216 + n, {m, 0, 0, 0}},
      {"picture path start", 220 + n, {'/'}},
      {"reserved", 220 + n + m, {0, 0, 0, 0}},
      {"online id", 224 + n + m, {'0'}},
  };
  for (const Field& field : fields) EXPECT_EQ(at(field.offset, static_cast<int>(field.bytes.size())), field.bytes) << field.what;

  // Loading always yields an id of 40 characters, padding the single "0" with 39 zero bytes.
  // Saving then writes all 40, so the file grows by 39 bytes once.
  auto again = NewProfile("3", "");
  ASSERT_TRUE(again->LoadMe());
  EXPECT_EQ(again->str_Online_id, std::string("0") + std::string(39, '\0'));
  ASSERT_TRUE(again->SaveMe());
  EXPECT_EQ(ReadBytes(Prf("3")).size(), f.size() + 39);
}

TEST_F(ProfileTest, NameCharacterAbove255KeepsItsLow8Bits) {
  // The character becomes one byte, 0x141 & 0xFF = 0x41, so the count is 1 even though its UTF-8
  // form has two bytes.
  auto p = NewProfile("1", plat::Utf8ToLatin1("\xC5\x81"));  // U+0141
  ASSERT_TRUE(p->SaveMe());
  const auto f = ReadBytes(Prf("1"));
  EXPECT_EQ(f.at(0), 1);
  EXPECT_EQ(f.at(4), 0x41);
}

// Whatever path the file holds, even an empty one, Str_AchBack comes out as the path made from the
// profile's own number. The stored text still has to be read past, which the reserved number and
// the id behind it confirm.
TEST_F(ProfileTest, OldFilesLoadAndThePicturePathIsRebuiltNeverTrusted) {
  for (const std::string& stored : {std::string("C:\\Documents and Settings\\All Users\\Application Data\\QVX\\achiBackDef03.png"),
                                   std::string("/home/victim/.bashrc"), std::string("../../elsewhere.png"),
                                   std::string("")}) {
    Bytes b = DistinctFile(stored);
    // Cuts off the 40-character id so that the one-character form can take its place.
    b.v.resize(b.v.size() - kOnlineId.size());
    b.raw("0");  // an id as a new profile writes it
    WriteBytes(Prf("3"), b.v);
    auto p = NewProfile("3", "");
    ASSERT_TRUE(p->LoadMe()) << stored;
    EXPECT_EQ(p->Str_AchBack, AchBack("3")) << stored;
    EXPECT_EQ(p->Player_Name, "Ann");
    EXPECT_EQ(p->int_Reserved, 77);
    EXPECT_EQ(p->str_Online_id, std::string("0") + std::string(39, '\0'));
  }
}

TEST_F(ProfileTest, CorruptFilesAreRejectedAndChangeNothing) {
  const std::string path = AchBack("3");
  const int n = 3;
  // Overwrites four bytes of an otherwise valid file, lowest byte first, so that the count is the
  // only thing wrong with it.
  auto with_int_at = [&](int offset, std::int32_t value) {
    Bytes b = DistinctFile(path);
    for (int k = 0; k < 4; ++k)
      b.v.at(static_cast<std::size_t>(offset + k)) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
    return b.v;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  // The picture path's count comes after nearly all the other fields. A load that filled the
  // profile as it read would already have changed name, score and inventory by then, so these
  // cases require the whole file to be accepted before anything is assigned.
  const Case cases[] = {
      {"name count above the cap", with_int_at(0, 0x7fffffff)},
      {"negative name count", with_int_at(0, -5)},
      {"picture path count above the cap", with_int_at(216 + n, 0x7fffffff)},
      {"negative picture path count", with_int_at(216 + n, -5)},
  };
  for (const Case& c : cases) {
    WriteBytes(Prf("3"), c.file);
    printed_.clear();
    auto p = NewProfile("3", "Keep");
    p->Player_Score = 42;
    EXPECT_FALSE(p->LoadMe()) << c.what;
    EXPECT_TRUE(Printed("unable to load player profile")) << c.what;
    EXPECT_EQ(p->Player_Name, "Keep") << c.what;
    EXPECT_EQ(p->Player_Score, 42) << c.what;
    EXPECT_EQ(p->Arr_Inventario[0], 999) << c.what;
    EXPECT_EQ(p->str_Online_id, "0") << c.what;
  }

  // A missing file must behave like a corrupt one: same message, same untouched profile.
  std::filesystem::remove(Prf("3"));
  printed_.clear();
  auto missing = NewProfile("3", "Keep");
  EXPECT_FALSE(missing->LoadMe());
  EXPECT_TRUE(Printed("unable to load player profile"));
  EXPECT_EQ(missing->Player_Name, "Keep");
  EXPECT_EQ(missing->NextObjective, 1000);
}

// Unlike a bad count, a short file is no error. What is there is used and the rest reads as zero,
// and zeros replace the defaults: the inventory becomes 0, not the 999 of a new profile.
TEST_F(ProfileTest, TruncatedFilesLoadWithZerosPastTheEnd) {
  const std::vector<std::uint8_t> full = DistinctFile(AchBack("3")).v;
  const int n = 3;
  const std::string nul40(40, '\0');
  struct Case {
    const char* what;
    int keep;                 // bytes of the full file kept
    std::string name;         // what the name reads as
    int inventory_last;       // Arr_Inventario[8]
    int key_cups;             // byte_Key_ObjectiveCups
    int next_objective;
    int volume_sound;
    std::string online_id;
  };
  // Cutting at 5 leaves the count of 3 and one letter, so the name is "A" and two zero bytes.
  // Cutting at 17 + n + 20 keeps the key cups and five whole inventory entries, so the last entry
  // is 0. Dropping 30 bytes from the end leaves 10 characters of the id.
  const Case cases[] = {
      {"empty file", 0, "", 0, 0, 0, 0, nul40},
      {"cut inside the name", 5, std::string("A\0\0", 3), 0, 0, 0, 0, nul40},
      {"cut inside the inventory", 17 + n + 20, "Ann", 0, 4, 0, 0, nul40},
      {"cut before the online id", 224 + n + static_cast<int>(AchBack("3").size()), "Ann", 19, 4, 2500, 200, nul40},
      {"cut inside the online id", static_cast<int>(full.size()) - 30, "Ann", 19, 4, 2500, 200,
       kOnlineId.substr(0, 10) + std::string(30, '\0')},
  };
  for (const Case& c : cases) {
    WriteBytes(Prf("3"), std::vector<std::uint8_t>(full.begin(), full.begin() + c.keep));
    auto p = NewProfile("3", "");
    ASSERT_TRUE(p->LoadMe()) << c.what;
    EXPECT_EQ(p->Player_Name, c.name) << c.what;
    EXPECT_EQ(p->Arr_Inventario[8], c.inventory_last) << c.what;
    EXPECT_EQ(p->byte_Key_ObjectiveCups, c.key_cups) << c.what;
    EXPECT_EQ(p->NextObjective, c.next_objective) << c.what;
    EXPECT_EQ(p->byte_Volume_sound, c.volume_sound) << c.what;
    EXPECT_EQ(p->str_Online_id, c.online_id) << c.what;
    EXPECT_EQ(p->Str_AchBack, AchBack("3")) << c.what;
  }
}

// Only 0 to 2 are valid because the value indexes Arr_Cups_Won; larger ones are brought down to 2
// while loading.
TEST_F(ProfileTest, CupAimedAtOutOfRangeIsBroughtBackBeforeAnyRuleUsesIt) {
  const int n = 3;
  for (int stored : {3, 7, 255}) {
    Bytes b = DistinctFile(AchBack("3"));
    b.v.at(65 + n) = static_cast<std::uint8_t>(stored);
    WriteBytes(Prf("3"), b.v);
    auto p = NewProfile("3", "");
    ASSERT_TRUE(p->LoadMe());
    EXPECT_EQ(p->Cup_Objetive, 2) << stored;
    // Ten points clear the objective of 10, so the third cup count goes from 23 to 24. The next
    // objective for that kind is 1600 times one more than the cups won, here 1600 * 25 = 40000.
    p->NextObjective = 10;
    EXPECT_TRUE(p->Calc_ObjectiveReached(10));
    EXPECT_EQ(p->Arr_Cups_Won, (std::array<int, 3>{21, 22, 24}));
    p->Calc_NextObjective();
    EXPECT_EQ(p->NextObjective, 1600 * 25);
  }
}

TEST_F(ProfileTest, CategoryThresholdsFollowTheActivePlayer) {
  auto p = NewProfile("1", "");
  struct Case {
    int score;
    const char* category;
    int missing;
  };
  // The result is the distance to the next threshold, at 10000, 500000 and 900000. A score of
  // 10000 is already "Amateur" and lacks 490000; past the last threshold the distance turns
  // negative, as 950000 gives -50000.
  const Case cases[] = {{9999, "Novice", 1},           {10000, "Amateur", 490000},     {499999, "Amateur", 1},
                        {500000, "Professional", 400000}, {950000, "Professional", -50000}};
  for (const Case& c : cases) {
    p->Player_Score = c.score;
    EXPECT_EQ(p->Calc_Categoria(), c.missing) << c.score;
    EXPECT_EQ(p->Str_MyCategoria, c.category) << c.score;
  }
  // At exactly 900000 the distance is 0 and the category is left as it was. It is set to "Amateur"
  // beforehand so that any assignment would show.
  p->Str_MyCategoria = "Amateur";
  p->Player_Score = 900000;
  EXPECT_EQ(p->Calc_Categoria(), 0);
  EXPECT_EQ(p->Str_MyCategoria, "Amateur");

  // Another profile asks: the score read is the active player's.
  T_profile other;
  other.Player_Score = 0;
  p->Player_Score = 20000;
  EXPECT_EQ(other.Calc_Categoria(), 480000);
  EXPECT_EQ(other.Str_MyCategoria, "Amateur");
}

// Every kind of cup must reach the threshold, so {2, 2, 1} fails against 2. Each key raises the
// threshold by one. It is stored in a byte, so 255 wraps round to 0.
TEST_F(ProfileTest, KeyNeedsEveryCupKindAtTheThreshold) {
  T_profile p;
  p.byte_Key_ObjectiveCups = 2;
  p.Arr_Cups_Won = {2, 2, 1};
  EXPECT_FALSE(p.Calc_KeyEarned());
  EXPECT_EQ(p.PLayer_Keys, 0);
  EXPECT_EQ(p.byte_Key_ObjectiveCups, 2);
  p.Arr_Cups_Won = {9, 9, 9};
  EXPECT_TRUE(p.Calc_KeyEarned());  // one key per call, however many cups
  EXPECT_EQ(p.PLayer_Keys, 1);
  EXPECT_EQ(p.byte_Key_ObjectiveCups, 3);
  p.byte_Key_ObjectiveCups = 255;
  p.Arr_Cups_Won = {255, 255, 255};
  EXPECT_TRUE(p.Calc_KeyEarned());
  EXPECT_EQ(p.byte_Key_ObjectiveCups, 0);
}

// Each call takes the points off NextObjective and keeps the remainder: 301 - 300 leaves 1,
// returns false and awards no cup. Repeated calls therefore keep counting down the same objective.
TEST_F(ProfileTest, ObjectiveReachedAtZeroAndNextObjectiveByCupKind) {
  T_profile p;
  p.NextObjective = 300;
  EXPECT_TRUE(p.Calc_ObjectiveReached(300));
  EXPECT_EQ(p.NextObjective, 0);
  EXPECT_EQ(p.Arr_Cups_Won[0], 1);
  p.NextObjective = 301;
  EXPECT_FALSE(p.Calc_ObjectiveReached(300));
  EXPECT_EQ(p.NextObjective, 1);
  EXPECT_EQ(p.Arr_Cups_Won[0], 1);

  struct Case {
    int cup, cups_of_kind, expected;
  };
  // The base is 700, 1000 or 1600 by cup kind, multiplied by one more than the cups of that kind
  // already won: two cups of kind 1 give 1000 * 3. A kind outside the three gives 0.
  for (const Case& c : {Case{0, 0, 700}, Case{1, 2, 3000}, Case{2, 1, 3200}, Case{3, 5, 0}}) {
    T_profile q;
    if (c.cup < 3) q.Arr_Cups_Won[static_cast<std::size_t>(c.cup)] = c.cups_of_kind;
    q.Cup_Objetive = static_cast<std::uint8_t>(c.cup);
    q.Calc_NextObjective();
    EXPECT_EQ(q.NextObjective, c.expected) << c.cup;
  }
  // Aiming outside the three kinds set in code indexes nothing.
  T_profile q;
  q.Cup_Objetive = 9;
  q.NextObjective = 0;
  EXPECT_TRUE(q.Calc_ObjectiveReached(0));
  EXPECT_EQ(q.Arr_Cups_Won, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ProfileTest, EveryStreakCountsLevelsThatKeptTheirDirection) {
  // Pointers to members let one script drive all five streaks; a new streak only needs a row with
  // its method and its three fields.
  struct Streak {
    const char* what;
    int (T_profile::*calc)(int);
    int T_profile::*previous;
    int T_profile::*counter;
    std::uint8_t T_profile::*flag;
  };
  const Streak streaks[] = {
      {"bonus", &T_profile::Calc_Racha_BnsAnterior, &T_profile::int_BonusTotal_Anterior,
       &T_profile::int_Racha_counter_bonus, &T_profile::Byte_Racha_Buena_Bonus},
      {"time", &T_profile::Calc_Racha_TimeBonusAnt, &T_profile::int_TimeBonus_Anterior,
       &T_profile::int_Racha_Counter_TimeBonus, &T_profile::Byte_Racha_Buena_TimeBonus},
      {"inventor", &T_profile::Calc_Racha_InventorPTS, &T_profile::int_Inventorpts_Anterior,
       &T_profile::int_Racha_Counter_Inventorpts, &T_profile::Byte_Racha_Buena_Inventorpts},
      {"merchant", &T_profile::Calc_Racha_MerchantPTS, &T_profile::int_Merchantpts_Anterior,
       &T_profile::int_Racha_Counter_Merchantpts, &T_profile::Byte_Racha_Buena_Merchantpts},
      {"diplomat", &T_profile::Calc_Racha_DiplomatPTS, &T_profile::int_Diplomatpts_Anterior,
       &T_profile::int_Racha_Counter_Diplomatpts, &T_profile::Byte_Racha_Buena_Diplomatpts},
  };
  // The result is the size of the change, and the counter grows while the direction holds. From 9
  // to 4 returns 5, clears the flag and restarts the counter at 0. A repeated 4 returns 0 and
  // continues the falling streak at 1, because an equal value keeps the direction. The 6 turns it
  // round again.
  const int values[] = {5, 7, 9, 4, 4, 6};
  const int counters[] = {0, 1, 2, 0, 1, 0};
  const int flags[] = {1, 1, 1, 0, 0, 1};
  const int results[] = {5, 2, 2, 5, 0, 2};
  for (const Streak& s : streaks) {
    T_profile p;
    int other_counters = 0;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ((p.*s.calc)(values[i]), results[i]) << s.what << " step " << i;
      EXPECT_EQ(p.*s.previous, i == 0 ? 0 : values[i - 1]) << s.what << ": the caller stores the value";
      EXPECT_EQ(p.*s.counter, counters[i]) << s.what << " step " << i;
      EXPECT_EQ(p.*s.flag, flags[i]) << s.what << " step " << i;
      // The method compares against the previous value but does not update it, so the caller has
      // to store the new value after each call.
      p.*s.previous = values[i];
    }
    for (int T_profile::*c : {&T_profile::int_Racha_counter_bonus, &T_profile::int_Racha_Counter_TimeBonus,
                              &T_profile::int_Racha_Counter_Inventorpts, &T_profile::int_Racha_Counter_Merchantpts,
                              &T_profile::int_Racha_Counter_Diplomatpts})
      if (c != s.counter) other_counters += p.*c;
    EXPECT_EQ(other_counters, 0) << s.what << " touched another streak";
  }
}

TEST_F(ProfileTest, StreakConsoleLines) {
  T_profile p;
  p.Calc_Racha_InventorPTS(5);
  p.int_Inventorpts_Anterior = 5;
  p.Calc_Racha_InventorPTS(7);
  p.Calc_Racha_MerchantPTS(3);
  // The inventor streak prints the flag as it was before the call but the counter as it is after
  // it, which is why the first line shows 0 although the value rose from 0 to 5. The merchant
  // streak prints only its counter.
  EXPECT_THAT(printed_, ::testing::ElementsAre("Byte_Racha_Buena_Inventorpts:0", "int_Racha_Counter_Inventorpts: 0",
                                               "Byte_Racha_Buena_Inventorpts:1", "int_Racha_Counter_Inventorpts: 1",
                                               "int_Racha_Counter_Merchantpts: 0"));
}

// An equal or lower value leaves the record alone, and a higher one replaces it. The return value
// is 0 either way, so it does not tell whether a record was broken.
TEST_F(ProfileTest, RecordsOnlyGrow) {
  struct Record {
    int (T_profile::*calc)(int);
    int T_profile::*field;
  };
  for (const Record& r : {Record{&T_profile::Calc_HighestBonus, &T_profile::MostPoints_Bonus},
                          Record{&T_profile::Calc_HighestDiplomacy, &T_profile::MostPoints_Diplomacy},
                          Record{&T_profile::Calc_HighestMerchant, &T_profile::MostPoints_Merchant},
                          Record{&T_profile::Calc_HighestInventor, &T_profile::MostPoints_Inventor}}) {
    T_profile p;
    p.*r.field = 30;
    EXPECT_EQ((p.*r.calc)(30), 0);
    EXPECT_EQ((p.*r.calc)(-1), 0);
    EXPECT_EQ(p.*r.field, 30);
    EXPECT_EQ((p.*r.calc)(40), 0);
    EXPECT_EQ(p.*r.field, 40);
  }
}

TEST_F(ProfileTest, InventoryOperations) {
  // The second createme takes over as the active profile while the first object stays valid.
  auto first = T_profile::createme();
  auto p = T_profile::createme();
  EXPECT_EQ(T_profile::Me, p);
  EXPECT_NE(first, p);
  for (int v : p->Arr_Inventario) EXPECT_EQ(v, 999);
  p->AddPieza(0);
  p->quitarPieza(8);
  p->quitarPieza(8);
  p->AddPieza(-1);  // outside 0 to 8: nothing happens
  p->AddPieza(9);
  EXPECT_EQ(p->Arr_Inventario[0], 1000);
  EXPECT_EQ(p->Arr_Inventario[8], 997);
  EXPECT_EQ(p->Arr_Inventario[1], 999);

  // The scripted numbers are handed out in order, which shows that each slot takes one draw and
  // that they are filled from 0 to 8. The seeded run below then checks the real range, 1 to 10.
  const int script[] = {1, 10, 5, 1, 10, 3, 7, 2, 9};
  plat::ScriptRand(script, 9);
  p->RandomizeContentInventario();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p->Arr_Inventario[static_cast<std::size_t>(i)], script[i]);

  plat::ClearRandScript();
  plat::SeedRnd(1234);
  p->RandomizeContentInventario();
  for (int v : p->Arr_Inventario) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 10);
  }
}

// The argument is the number before the one wanted: 0 gives file "1" and 41 gives "42".
TEST_F(ProfileTest, CreateMyFileTakesTheNextNumber) {
  T_profile p;
  p.CreateMyFile(0);
  EXPECT_EQ(p.MyFile_name, "1");
  p.CreateMyFile(41);
  EXPECT_EQ(p.MyFile_name, "42");
}

// Deleting removes only the .prf file. The picture stays until a new profile with the same number
// calls CreateAchievementBackground, which overwrites it with the default; without that the new
// player would inherit the old one's faces.
TEST_F(ProfileTest, DeleteKeepsThePictureAndARecreatedProfileGetsAFreshCopy) {
  WriteBytes(app_ + "achiBackDef0.png", {'o', 'l', 'd'});
  auto p = NewProfile("3", "Ann");
  p->CreateAchievementBackground();
  EXPECT_EQ(p->Str_AchBack, AchBack("3"));
  EXPECT_TRUE(Printed("Creado Archivo: " + AchBack("3")));
  ASSERT_TRUE(p->SaveMe());
  WriteBytes(AchBack("3"), {'f', 'a', 'c', 'e', 's'});  // the faces the player earned

  EXPECT_TRUE(p->DeleteMyFile());
  EXPECT_TRUE(Printed("File deleted profile N: 3"));
  EXPECT_FALSE(std::filesystem::exists(Prf("3")));
  EXPECT_TRUE(std::filesystem::exists(AchBack("3")));
  EXPECT_FALSE(p->DeleteMyFile());
  EXPECT_TRUE(Printed("Unable to delete profile N: 3"));

  WriteBytes(app_ + "achiBackDef0.png", {'n', 'e', 'w'});
  auto again = NewProfile("3", "Bob");
  again->CreateAchievementBackground();
  EXPECT_EQ(ReadBytes(AchBack("3")), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
}

// A failed copy is reported but does not stop the method: the path is set and the "Creado Archivo"
// line is printed all the same, so that line is no proof that the picture exists.
TEST_F(ProfileTest, MissingPictureSourceStillSetsThePath) {
  auto p = NewProfile("5", "Ann");
  p->CreateAchievementBackground();
  EXPECT_EQ(p->Str_AchBack, AchBack("5"));
  EXPECT_THAT(printed_, ::testing::ElementsAre("Error en la creacion del AchievementBackground",
                                               "Creado Archivo: " + AchBack("5")));
}

TEST_F(ProfileTest, FailedSaveKeepsThePreviousFile) {
  auto p = NewProfile("3", "Ann");
  p->Player_Score = 100;
  ASSERT_TRUE(p->SaveMe());
  const auto before = ReadBytes(Prf("3"));

  // Something in the way of the temporary file: the save cannot even start.
  const std::string temp = SaveTempPath(Prf("3"));
  // A folder with something in it cannot be opened as a file for writing, nor replaced by one.
  std::filesystem::create_directories(temp + "/blocker");
  p->Player_Score = 200;
  printed_.clear();
  EXPECT_FALSE(p->SaveMe());
  EXPECT_EQ(ReadBytes(Prf("3")), before);
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_THAT(printed_[0], ::testing::HasSubstr("Unable to save player profile"));

  // A target that cannot be replaced: the written temporary file is cleaned up.
  std::filesystem::remove_all(temp);
  auto q = NewProfile("4", "Bob");
  // Here the temporary file can be written, but renaming it over a folder that is not empty fails,
  // so the save has to remove its own leftover.
  std::filesystem::create_directories(Prf("4") + "/inside");
  EXPECT_FALSE(q->SaveMe());
  EXPECT_FALSE(std::filesystem::exists(SaveTempPath(Prf("4"))));

  // No file number: nothing is written anywhere.
  auto r = NewProfile("", "Cid");
  EXPECT_FALSE(r->SaveMe());
  EXPECT_FALSE(std::filesystem::exists(Data_Folder + ".prf"));
  // The file name has to be a profile number. One that would lead out of the data folder is
  // refused before anything is written.
  r->MyFile_name = "../escape";
  EXPECT_FALSE(r->SaveMe());
  EXPECT_FALSE(std::filesystem::exists(root_ + "/escape.prf"));
}

TEST_F(ProfileTest, SaveInterruptedBeforeTheRenameLeavesThePreviousProfileLoadable) {
  auto p = NewProfile("3", "Ann");
  p->Player_Score = 100;
  ASSERT_TRUE(p->SaveMe());
  // The state a kill between writing the temporary file and the rename leaves: a half-written
  // temporary file beside the untouched profile.
  const auto full = ReadBytes(Prf("3"));
  WriteBytes(SaveTempPath(Prf("3")), std::vector<std::uint8_t>(full.begin(), full.begin() + 40));

  auto loaded = NewProfile("3", "");
  ASSERT_TRUE(loaded->LoadMe());
  EXPECT_EQ(loaded->Player_Name, "Ann");
  EXPECT_EQ(loaded->Player_Score, 100);

  loaded->Player_Score = 300;
  ASSERT_TRUE(loaded->SaveMe());
  // The leftover is no obstacle: the next successful save takes over the temporary name, and
  // nothing remains there afterwards.
  EXPECT_FALSE(std::filesystem::exists(SaveTempPath(Prf("3"))));
  auto reread = NewProfile("3", "");
  ASSERT_TRUE(reread->LoadMe());
  EXPECT_EQ(reread->Player_Score, 300);
}

TEST_F(ProfileTest, KilledWhileSavingLeavesAWholeProfile) {
  auto p = NewProfile("3", "Ann");
  p->str_Online_id = kOnlineId;
  ASSERT_TRUE(p->SaveMe());
  const auto size = ReadBytes(Prf("3")).size();
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    // Must stop here if fork fails, because kill with -1 would signal every process this user is
    // allowed to signal.
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run the rest of the test or the teardown.
      // Score and money always match when saved, so a file mixed from two saves would show them
      // different.
      for (int i = 1;; ++i) {
        p->Player_Score = i;
        p->Player_Money = i;
        p->SaveMe();
      }
    }
    // The delay grows from 200 to 5900 microseconds over the rounds, so that the kills land at
    // different points of the save loop.
    usleep(static_cast<useconds_t>(200 + 300 * round));
    kill(child, SIGKILL);
    // Waits until the child is really gone; only then can the file no longer change while it is
    // read.
    waitpid(child, nullptr, 0);

    EXPECT_EQ(ReadBytes(Prf("3")).size(), size) << "round " << round;
    auto loaded = NewProfile("3", "");
    ASSERT_TRUE(loaded->LoadMe());
    EXPECT_EQ(loaded->Player_Name, "Ann");
    EXPECT_EQ(loaded->Player_Money, loaded->Player_Score) << "round " << round;
  }
}

}  // namespace

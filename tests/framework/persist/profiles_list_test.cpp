/*
 * Checks the scan that turns a data folder into a list of player profiles, and the queries that
 * answer from it. Tests write small files into the folder, some damaged or oddly named, then
 * compare the listing and look up names and numbers. File number zero runs through the cases: it
 * means a name has no file that can be loaded, or that no numbered file exists. The highest number
 * found feeds the creation of the next profile, so listing, lookup and saving have to agree about
 * file names.
 */
#include "framework/persist/profiles_list.hpp"

#include <gmock/gmock.h>

#include "framework/persist/profile.hpp"
#include "framework/persist/safe_save.hpp"
#include "persist_fixture.hpp"

namespace {

class ProfilesListTest : public PersistTest {
 protected:
  // createme leaves its list in a global, which is emptied here so that no later test starts with
  // it.
  void TearDown() override {
    Current_ProfilesList.reset();
    PersistTest::TearDown();
  }
  // Just the fields the listing reads: name and score.
  void Profile(const std::string& file, const std::string& name, int score) {
    WriteBytes(Data_Folder + file, Bytes().str(name).i32(score).v);
  }
  // Rows read number:name:score in the list's own order, so a comparison checks the sorting as
  // well.
  std::vector<std::string> Listed(T_Profiles_List& list) {
    list.Read_ProfileNames();
    std::vector<std::string> r;
    for (const auto& f : list.List_Profile_Name)
      r.push_back(std::to_string(f->Profile_FileName) + ":" + f->Profile_Name + ":" + std::to_string(f->Profile_Score));
    return r;
  }
};

TEST_F(ProfilesListTest, ListsOnlyProfileFilesInNameOrderAndSurvivesBrokenOnes) {
  Profile("1.prf", "Ann", 100);
  Profile("7.prf", "Bob", 700);
  Profile("X.PRF", "Zed", 1);
  Profile("notes.txt", "Tom", 1);
  Profile("abc.prf", "Cid", 5);
  Profile("a.b.prf", "Dot", 6);
  Profile("3.prf.tmp", "Half", 3);  // left by an interrupted save
  std::filesystem::create_directories(Data_Folder + "d.prf");
  // The leading integer is the name's length. A huge or negative one gives an empty name and score
  // 0, while 10 with two bytes left gives "Ev" padded with eight NULs.
  WriteBytes(Data_Folder + "9.prf", Bytes().i32(0x7fffffff).raw("garbage").v);
  WriteBytes(Data_Folder + "8.prf", Bytes().i32(-5).v);
  WriteBytes(Data_Folder + "5.prf", Bytes().i32(10).raw("Ev").v);  // cut inside the name

  auto list = T_Profiles_List::createme();
  EXPECT_EQ(list, Current_ProfilesList);
  // Broken files stay listed without a name, so their numbers are never handed out again.
  EXPECT_THAT(Listed(*list), ::testing::ElementsAre("1:Ann:100", std::string("5:Ev\0\0\0\0\0\0\0\0:0", 14), "7:Bob:700",
                                                    "8::0", "9::0", "0:Dot:6", "0:Cid:5"));

  EXPECT_EQ(list->Get_FileName("Bob"), 7);
  EXPECT_EQ(list->Get_FileName("bob"), 0);
  EXPECT_EQ(list->Get_FileName("Zed"), 0);
  // Zero does not mean the name is free: abc.prf has no number, yet PlayerExists still finds Cid.
  EXPECT_EQ(list->Get_FileName("Cid"), 0);
  EXPECT_EQ(list->PlayerExists("Ann"), 1);
  EXPECT_EQ(list->PlayerExists("Cid"), 1);
  EXPECT_EQ(list->PlayerExists("Tom"), 0);
  EXPECT_EQ(list->PlayerExists("Half"), 0);
  EXPECT_EQ(list->Get_Bigger_Filename(), 9);

  // Every query looks at the disk again.
  std::filesystem::remove(Data_Folder + "7.prf");
  std::filesystem::remove(Data_Folder + "8.prf");
  std::filesystem::remove(Data_Folder + "9.prf");
  EXPECT_EQ(list->Get_FileName("Bob"), 0);
  // The file cut short still counts, so 5 is the highest number left beside 1.
  EXPECT_EQ(list->Get_Bigger_Filename(), 5);
  Profile("12.prf", "Bob", 1);
  EXPECT_EQ(list->PlayerExists("Bob"), 1);
  EXPECT_EQ(list->Get_Bigger_Filename(), 12);
}

TEST_F(ProfilesListTest, DuplicateNamesResolveToTheFirstFileByName) {
  Profile("2.prf", "Ann", 1);
  Profile("10.prf", "Ann", 2);
  T_Profiles_List list;
  EXPECT_EQ(list.Get_FileName("Ann"), 10);  // "10.prf" sorts before "2.prf"
}

// Loading number 1 reads "1.prf": a copy beside it, or "01.prf", is not the file of number 1, and
// its name finds no file to load, whichever comes first.
TEST_F(ProfilesListTest, AFileNotNamedByItsNumberHasNone) {
  Profile("1 (copy).prf", "Old", 3);
  Profile("01.prf", "Ann", 4);
  Profile("1.prf", "Ann", 5);
  T_Profiles_List list;
  // Order is by the characters of the file name: '0' comes before '1', and a space before a dot.
  EXPECT_THAT(Listed(list), ::testing::ElementsAre("0:Ann:4", "0:Old:3", "1:Ann:5"));
  EXPECT_EQ(list.Get_FileName("Old"), 0);
  EXPECT_EQ(list.PlayerExists("Old"), 1);
  // 01.prf comes first with the same name but has number 0, so the search goes on to 1.prf.
  EXPECT_EQ(list.Get_FileName("Ann"), 1);
  std::filesystem::remove(Data_Folder + "1.prf");
  EXPECT_EQ(list.Get_Bigger_Filename(), 0);
}

TEST_F(ProfilesListTest, EmptyFolderAndUnnumberedFilesGiveNumberZero) {
  T_Profiles_List list;
  EXPECT_EQ(list.Get_Bigger_Filename(), 0);
  EXPECT_EQ(list.PlayerExists("New Player"), 0);
  EXPECT_EQ(list.PlayerExists(""), 0);

  Profile("abc.prf", "Cid", 5);
  EXPECT_EQ(list.Get_Bigger_Filename(), 0);
  T_profile p;
  // CreateMyFile takes the highest number in use and names the file one above it, here 0 giving
  // "1".
  p.CreateMyFile(list.Get_Bigger_Filename());
  EXPECT_EQ(p.MyFile_name, "1");
}

TEST_F(ProfilesListTest, SavedProfilesAreFoundByTheirStoredName) {
  T_Profiles_List list;
  for (const char* name : {"Ann", "Bob"}) {
    auto p = T_profile::createme();
    // Each save must finish before the next number is asked for: Ann's 1.prf makes the answer 1,
    // so Bob gets 2.
    p->CreateMyFile(list.Get_Bigger_Filename());
    p->Player_Name = name;
    p->Player_Score = 50;
    ASSERT_TRUE(p->SaveMe());
  }
  T_profile::Me.reset();
  EXPECT_EQ(list.Get_FileName("Ann"), 1);
  EXPECT_EQ(list.Get_FileName("Bob"), 2);
  // This is a position in the list the last query filled, not a file number: entry 1 is Bob's
  // 2.prf.
  EXPECT_EQ(list.List_Profile_Name.at(1)->Profile_Score, 50);
}

TEST_F(ProfilesListTest, AFolderThatCannotBeListedStopsTheProgram) {
  Data_Folder = root_ + "/missing/";
  T_Profiles_List list;
  try {
    list.Read_ProfileNames();
    FAIL() << "expected a fatal error";
  } catch (const plat::RuntimeErrorException& e) {
    EXPECT_STREQ(e.what(), "failed to read current directory");
  }
}

}  // namespace

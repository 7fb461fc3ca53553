/*
 * Types scripted keys into a name entry and checks what it accepts, how long a name may get and
 * how it is removed. Keys wait in a queue and each step takes one, so a test must run as many
 * steps as it typed characters. The open entry is also held in the global Current_NameInput, which
 * a newer entry takes over.
 */
#include "framework/ui/name_input.hpp"

#include "ui_fixture.hpp"

namespace {

class NameInputTest : public UiTest {
 protected:
  void TearDown() override {
    // The global would otherwise keep this test's entry alive into the next one.
    Current_NameInput.reset();
    UiTest::TearDown();
  }
  // Types the text and runs one step per character, plus one.
  std::string Type(const std::string& keys) {
    plat::script::TypeText(keys);
    Step(static_cast<int>(keys.size()) + 1);
    // Reads the entry that is open now, which need not be the one a test created first.
    return Current_NameInput->NewName;
  }
};

TEST_F(NameInputTest, AcceptsLettersAndInnerSpacesOnly) {
  auto entry = T_Name_Input::Createme(400, 300);
  EXPECT_EQ(Current_NameInput, entry);
  EXPECT_EQ(entry->ImagePath, "input_newname0.png");
  EXPECT_EQ(Type("Ana Maria"), "Ana Maria");
  EXPECT_EQ(entry->TextBox_NewName->MyTexto, "Ana Maria");
  EXPECT_EQ(printed.back(), "Newname: Ana Maria.");
  Draw();
  testenv::Screenshot("ui_name_entry");

  Current_NameInput->NewName.clear();
  // A leading space, a digit, punctuation and a letter outside A to Z are dropped.
  EXPECT_EQ(Type(" ab1 c!\xE9"), "ab c");
}

TEST_F(NameInputTest, EighteenCharactersAtMostAndBackspace) {
  auto entry = T_Name_Input::Createme(400, 300);
  EXPECT_EQ(Type("\b"), "") << "backspace on an empty name";
  EXPECT_EQ(Type("abcdefghijklmnopqr"), "abcdefghijklmnopqr");
  EXPECT_EQ(Type("s t"), "abcdefghijklmnopqr") << "a 19th character is dropped";
  EXPECT_EQ(Type("\b"), "abcdefghijklmnopq");
  // The backspace left 17 characters, so there is room for exactly one more.
  EXPECT_EQ(Type("Z"), "abcdefghijklmnopqZ");
}

TEST_F(NameInputTest, OneCharacterPerStepInTypedOrder) {
  plat::script::TypeText("Jo");  // typed before the entry exists: taken first
  auto entry = T_Name_Input::Createme(400, 300);
  plat::script::TypeText("e");
  Step();
  EXPECT_EQ(entry->NewName, "J");
  Step();
  EXPECT_EQ(entry->NewName, "Jo");
  Step(2);
  EXPECT_EQ(entry->NewName, "Joe");
}

TEST_F(NameInputTest, DeleteTakesTheFieldAndItsTextAway) {
  const int before = Lista_Objetos.Count();
  auto entry = T_Name_Input::Createme(400, 300);
  // An entry adds two objects to the draw list, the field and its text box.
  EXPECT_EQ(Lista_Objetos.Count(), before + 2);
  auto older = entry;
  auto newer = T_Name_Input::Createme(400, 200);
  older->DeleteMe();
  EXPECT_EQ(Current_NameInput, newer) << "deleting an older entry keeps the open one";
  newer->DeleteMe();
  newer->DeleteMe();
  EXPECT_FALSE(Current_NameInput);
  EXPECT_EQ(Lista_Objetos.Count(), before);
}

}  // namespace

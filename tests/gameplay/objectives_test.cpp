/*
 * Plays the end-of-level screen to its end and checks what the bonus total does to the player's
 * cup objective: whether a cup or a key is won, which windows open and which buttons take clicks.
 * A test first writes the objective and cup counts into T_profile::Me, because the roll-up works
 * from them, then calls Finish() and reads the profile and the Current_ globals. Clicks on cup or
 * key buttons then choose the next objective and unlock the Continue button.
 */
#include "gameplay/objectives.hpp"

#include "end_level_fixture.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "platform/strings.hpp"

namespace {

class ObjectivesTest : public EndLevelTest {
 protected:
  // A finished roll-up; the bonus total is kTotal.
  std::shared_ptr<T_PantallaEndLevel> Finish() {
    auto s = Screen();
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // pointer cannot do.
    EXPECT_TRUE(RunToEnd(s));
    return s;
  }
  // at() throws on a missing button instead of reading past the end; the window itself must be
  // open.
  static std::shared_ptr<T_Boton> CupButton(int i) { return Current_VentanaChooseObjective->MyButtons.at(i); }
  static std::vector<std::shared_ptr<T_CopaGrafico>> Cups() { return OnScreen<T_CopaGrafico>(); }
};

struct ObjectiveCase {
  int missing;
  bool won;
};

TEST_F(ObjectivesTest, TheBonusTotalCountsTheObjectiveDown) {
  // An objective equal to the total is met exactly, one 50 lower is met with a surplus, and one
  // point more leaves 1 still to earn.
  const ObjectiveCase cases[] = {{kTotal, true}, {kTotal - 50, true}, {kTotal + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("missing " + std::to_string(c.missing));
    T_profile::Me->NextObjective = c.missing;
    T_profile::Me->Arr_Cups_Won = {2, 0, 0};
    T_profile::Me->Cup_Objetive = 0;
    Finish();
    EXPECT_EQ(T_profile::Me->Arr_Cups_Won[0], c.won ? 3 : 2);
    // The losing round comes after two winning ones, and the loop never resets this global itself,
    // so the check must not be fooled by an earlier window.
    EXPECT_EQ(VentanaIsOpen(Current_VentanaChooseObjective), c.won);
    EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, c.won ? 0 : 1);
    const auto cups = Cups();
    // Fatal on purpose: the indexes below need three cups.
    ASSERT_EQ(cups.size(), c.won ? 3u : 0u);
    if (c.won) {
      EXPECT_EQ(cups[0]->X, 290.0f);
      EXPECT_EQ(cups[2]->X, 510.0f);
      EXPECT_EQ(cups[0]->y, 30.0f);
      EXPECT_EQ(cups[0]->TextBox_CopasNumber->MyTexto, "3") << "the count includes the cup just won";
      EXPECT_EQ(cups[0]->ImagePath, "bronzecup0.png");
      EXPECT_EQ(Current_VentanaChooseObjective->MyWidth, 600.0f);
      ASSERT_EQ(Current_VentanaChooseObjective->ContentGraphic.size(), 1u);
      EXPECT_EQ(Current_VentanaChooseObjective->ContentGraphic[0]->ImagePath, "bronzecup0.png");
      EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
      EXPECT_EQ(Current_MousePointer->List_PermitedObject.Count(), 3);
    } else {
      EXPECT_EQ(T_profile::Me->NextObjective, 1);
    }
    // Another level: the screen's objects go with the gameplay state.
    Lista_Objetos.Clear();
    // The next round needs a pointer in the cleared list, and must read Usable from the button of
    // its own screen.
    T_mousePointer::CreateMousePointer();
    T_Boton_Terminar_Nivel::Me.reset();
  }
}

TEST_F(ObjectivesTest, ChoosingACupSetsTheNextObjectiveAndUnlocksContinue) {
  T_profile::Me->NextObjective = kTotal - 50;  // the surplus is not carried over
  T_profile::Me->Arr_Cups_Won = {0, 2, 0};
  Finish();
  ASSERT_TRUE(Current_VentanaChooseObjective);
  // The click clears the global, so this reference is kept to look the window up in Lista_Objetos
  // afterwards.
  const auto window = Current_VentanaChooseObjective;
  EXPECT_EQ(CupButton(1)->MyContentText->MyTexto, GetLocaleText("Silver", ""));
  ClickOn(*CupButton(1));
  EXPECT_EQ(T_profile::Me->Cup_Objetive, 1);
  // Two silver cups plus one make 3 * 1000 = 3000; a surplus of 50 carried over would show as
  // 2950.
  EXPECT_EQ(T_profile::Me->NextObjective, 3000) << "1000 for each silver cup owned, plus one";
  EXPECT_FALSE(Current_VentanaChooseObjective);
  EXPECT_FALSE(Lista_Objetos.Contains(window.get()));
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
  EXPECT_EQ(Current_MousePointer->List_PermitedObject.Count(), 0);
  // The choice is saved at once.
  auto reread = std::make_shared<T_profile>();
  // A second profile object is loaded from the file, so the check does not merely read back what
  // is in memory.
  reread->MyFile_name = "1";
  ASSERT_TRUE(reread->LoadMe());
  EXPECT_EQ(reread->Cup_Objetive, 1);
}

TEST_F(ObjectivesTest, ACupAndAKeyInOneLevelOpenBothWindowsKeyLast) {
  auto& p = *T_profile::Me;
  p.NextObjective = kTotal;
  p.Arr_Cups_Won = {0, 1, 1};  // the bronze cup completes the set: the first key
  Finish();
  EXPECT_EQ(p.PLayer_Keys, 1);
  EXPECT_EQ(p.byte_Key_ObjectiveCups, 2);
  ASSERT_TRUE(VentanaIsOpen(Current_VentanaChooseObjective));
  ASSERT_TRUE(VentanaIsOpen(Current_VentanaKeyEarned));
  const auto key = Current_VentanaKeyEarned;
  EXPECT_GT(Lista_Objetos.IndexOf(key.get()), Lista_Objetos.IndexOf(Current_VentanaChooseObjective.get()));
  EXPECT_NE(key->MyText->MyTexto.find("<2>"), std::string::npos) << key->MyText->MyTexto;
  EXPECT_EQ(key->ContentGraphic.at(0)->ImagePath, "key0.png");
  const auto pointer = Current_MousePointer;
  EXPECT_EQ(pointer->RestricedUse, 0);
  // While the key window is open the list holds just its button; the three cup buttons return when
  // it closes.
  EXPECT_EQ(pointer->List_PermitedObject.Count(), 1);
  EXPECT_TRUE(pointer->List_PermitedObject.Contains(key->MyButtons.at(0).get()));

  ClickOn(*key->MyButtons.at(0));
  EXPECT_FALSE(Current_VentanaKeyEarned);
  EXPECT_EQ(pointer->List_PermitedObject.Count(), 3) << "the cup buttons get their place back";
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 0) << "still locked until a cup is chosen";
  ClickOn(*CupButton(2));
  EXPECT_EQ(p.Cup_Objetive, 2);
  // One gold cup is owned, so the objective is (1 + 1) * 1600 = 3200.
  EXPECT_EQ(p.NextObjective, 3200) << "1600 for each gold cup owned, plus one";
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
  EXPECT_EQ(pointer->List_PermitedObject.Count(), 0);
}

TEST_F(ObjectivesTest, BothWindowsStayPressableWhileOpenTogether) {
  T_profile::Me->NextObjective = kTotal;
  T_profile::Me->Arr_Cups_Won = {0, 1, 1};
  Finish();
  ASSERT_TRUE(Current_VentanaKeyEarned && Current_VentanaChooseObjective);
  // A cup button is not in the permitted list, but the list restricts nothing now. Its left end
  // shows beside the key window.
  const auto bronze = CupButton(0);
  // The click lands 60 left of the button's centre, which must lie beyond the key window's left
  // edge, or the two windows would overlap at that point.
  ASSERT_LT(bronze->X - 60.0f, Current_VentanaKeyEarned->X - Current_VentanaKeyEarned->MyWidth / 2);
  ClickAt(bronze->X - 60.0f, bronze->y);
  EXPECT_FALSE(Current_VentanaChooseObjective);
  // The bronze cup just won counts as owned: (1 + 1) * 700 = 1400.
  EXPECT_EQ(T_profile::Me->NextObjective, 1400);
  EXPECT_TRUE(VentanaIsOpen(Current_VentanaKeyEarned));
  EXPECT_EQ(Current_MousePointer->List_PermitedObject.Count(), 1) << "only the cup buttons left the list";
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
}

TEST_F(ObjectivesTest, AKeyWindowLeftOpenByAnEarlierLevelDoesNotCount) {
  T_profile::Me->NextObjective = kTotal;
  T_profile::Me->Arr_Cups_Won = {0, 1, 1};
  Finish();
  ClickOn(*CupButton(0));
  ASSERT_TRUE(Current_VentanaKeyEarned);
  // Continue with the key window still open: the level's objects are gone, the record stays.
  Lista_Objetos.Clear();
  const auto pointer = T_mousePointer::CreateMousePointer();
  T_Boton_Terminar_Nivel::Me.reset();
  Current_PantallaEndLevel.reset();

  // Choosing bronze keeps Cup_Objetive at 0, so this second win takes the cups from {1, 1, 1} to
  // {2, 1, 1}.
  T_profile::Me->NextObjective = kTotal;
  Finish();
  ASSERT_TRUE(Current_VentanaChooseObjective);
  pointer->List_PermitedObject.AddLast(pointer);  // something a closing window must not leave behind
  ClickOn(*CupButton(1));
  // With no other window really open, closing this one empties the whole list. Taking out just the
  // cup buttons would leave the extra entry, and counting the old key window would leave its
  // button.
  EXPECT_EQ(pointer->List_PermitedObject.Count(), 0);
  EXPECT_EQ(pointer->RestricedUse, 0);
}

TEST_F(ObjectivesTest, ACupIconShowsItsCountBesideThePicture) {
  const auto cup = T_CopaGrafico::CreateMe(100, 80, "Oro", 12);
  EXPECT_EQ(cup->Escala, 0.7f);
  EXPECT_EQ(cup->ImagePath, "goldencup0.png");
  const auto& count = *cup->TextBox_CopasNumber;
  EXPECT_EQ(count.MyTexto, "12");
  EXPECT_EQ(count.MyAlignment, 0);
  EXPECT_EQ(count.Escala, 0.8f);
  EXPECT_GT(count.X, 100.0f + 32.0f + 5.0f) << "past half the picture, the gap and half the text";
  EXPECT_EQ(count.y, 80.0f);

  const auto none = T_CopaGrafico::CreateMe(100, 80, "Copper", 1);
  EXPECT_EQ(none->HasAppearance, 0);
  // Without a picture there is no half width to clear, so the bound drops from 137 to 105.
  EXPECT_GT(none->TextBox_CopasNumber->X, 105.0f);
}

TEST_F(ObjectivesTest, AnObjectiveKindOutOfRangeStillOpensTheWindow) {
  T_profile::Me->NextObjective = kTotal;
  T_profile::Me->Cup_Objetive = 7;  // from a damaged file
  Finish();
  ASSERT_TRUE(Current_VentanaChooseObjective);
  EXPECT_TRUE(Current_VentanaChooseObjective->ContentGraphic.empty());
  // Index 7 lies outside the three counters, so the win is counted nowhere and the bronze
  // objective below is (0 + 1) * 700.
  EXPECT_EQ(T_profile::Me->Arr_Cups_Won, (std::array<int, 3>{0, 0, 0}));
  ClickOn(*CupButton(0));
  EXPECT_EQ(T_profile::Me->NextObjective, 700);
}

}  // namespace

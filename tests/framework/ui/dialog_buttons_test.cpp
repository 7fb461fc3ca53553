/*
 * Tests what the buttons of the dialogs do, by clicking them in a headless screen and looking at
 * the windows, the globals and the files left behind. The fixture gives the tests a temporary data
 * folder with one saved player, "Ana", so that accepting a new name runs through the real profile,
 * profile list and settings code. Tutorial tests use a small loader with two steps. New-profile
 * tests open a window that restricts the mouse to its own buttons, type a name through scripted
 * keys and then accept or cancel. Since most of this state is global, TearDown resets it before
 * the base fixture finishes.
 */
#include "framework/ui/dialog_buttons.hpp"

#include <filesystem>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/safe_save.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/name_input.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"
#include "support/pixels.hpp"
#include "ui_fixture.hpp"

namespace {

// A script step the way the game's are made: a continue window with its texts.
class WindowStep : public T_Tutorial_Step {
 public:
  void Activate() override {
    auto w = T_Ventana_TutorialStep_continue::createMeCont(534, 300);
    w->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
    // The window goes on the step's own list of created objects. The tutorial test relies on it
    // disappearing when the next step starts.
    ObjetosCreados.AddLast(w);
  }
};

class TwoStepLoader : public T_Tutorial_Loader_Base {
 public:
  void Load_Steps() override {
    // Init hands the step to the tutorial, which keeps it after this temporary pointer is gone.
    // T_Tutorial::Me must therefore be set before the steps are loaded.
    for (const char* title : {"first", "second"}) std::make_shared<WindowStep>()->Init(title, T_Tutorial::Me);
  }
};

// A stand-in for the new-profile window: the name entry, Accept and Cancel, and the mouse held.
class NewProfileWindow : public T_Ventana_Default {
 public:
  void SetUp() override {
    // shared_from_this works only once a shared_ptr owns the window, so this cannot run from a
    // constructor.
    const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
    // The order matters: the tests reach Accept as MyButtons[0] and Cancel as MyButtons[1].
    SetupInitializedButton(T_VentanaButton_Ok_NewProfile::CreateOK_NP(X, y, self));
    SetupInitializedButton(T_VentanaButton_Cancel_NewProfile::CreateCanc_NP(X, y, self));
    FitAndFrame();
  }
};

class DialogButtonsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadGameTexts();
    ModuleInit_Ventanas();
    // Comes before the first save, so the profile file lands in the temporary folder. Ana is then
    // on disk before the profile list is created, and her name counts as taken.
    testenv::MakeTempDataFolder();
    T_profile::createme()->Set_Profile("1", "Ana");
    ASSERT_TRUE(T_profile::Me->SaveMe());
    T_Profiles_List::createme();
    T_INI::createme();
    Current_INI->ActivePlayerName = "Ana";
    Current_WelcomeText = T_textbox_Welcomeplayer::createme(20, 20);
    Current_WelcomeText->MyTexto = "Welcome, Ana";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failure without throwing, so the resets below still run.
    std::filesystem::remove_all(Data_Folder, ec);
    for (auto* g : {&Current_VentanaKeyEarned, &Current_VentanaChooseObjective}) g->reset();
    T_profile::Me.reset();
    T_Tutorial::Me.reset();
    Current_TutCreation.reset();
    Current_NameInput.reset();
    Current_ProfilesList.reset();
    Current_INI.reset();
    Current_WelcomeText.reset();
    UiTest::TearDown();
  }
  // Returns the first listed object that is a D or derives from it, or null when there is none.
  // Closed windows leave the list, so this finds the one now showing.
  template <typename D>
  std::shared_ptr<D> Find() {
    for (const auto& o : Lista_Objetos.Snapshot())
      if (auto d = std::dynamic_pointer_cast<D>(o)) return d;
    return nullptr;
  }
  std::shared_ptr<NewProfileWindow> OpenNewProfile() {
    auto w = std::make_shared<NewProfileWindow>();
    w->SetOnCreationProps(400, 300);
    w->SetDimensions(400, 600);
    w->initDefaults();
    w->Setup_All_Texts("Error", "Error");
    T_Name_Input::Createme(400, 320);
    auto& pointer = *Current_MousePointer;
    // From here the mouse may press only the permitted objects, which are the window's two
    // buttons. The tests count these entries to see who adds and removes them.
    pointer.RestricedUse = 1;
    for (const auto& b : w->MyButtons) pointer.List_PermitedObject.AddLast(b);
    return w;
  }
  void TypeName(const std::string& keys) {
    plat::script::TypeText(keys);
    // One frame for each key and one more: "Bea" takes 4 steps, and "\b\b\bBea" takes 7.
    Step(static_cast<int>(keys.size()) + 1);
  }
};

TEST_F(DialogButtonsTest, YesLoadsAndStartsTheTutorialWithItsBrowser) {
  // The loader has to be in place before Yes is clicked, since that click is what loads the steps.
  T_TutCreation_interface::CreateMe(std::make_shared<TwoStepLoader>());
  T_Tutorial::createMe();
  auto offer = T_Ventana_YesNo_Check::createYN_Ch(400, 300);
  offer->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
  ClickOn(*offer->MyButtons[0]);
  EXPECT_TRUE(offer->Closed());
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
  ASSERT_TRUE(T_Tutorial::Me);
  // One entry for each title in TwoStepLoader.
  EXPECT_EQ(T_Tutorial::Me->List_TutorialSteps.Count(), 2);
  EXPECT_EQ(T_Global_Objects::Me->Tutorial, T_Tutorial::Me);
  const auto browser = T_Global_Objects::Me->Tut_step_scroller;
  ASSERT_TRUE(browser);
  EXPECT_FLOAT_EQ(browser->X, 700);
  EXPECT_FLOAT_EQ(browser->y, 550);

  // Continue on the first step's window: the second step's window replaces it, the browser shows 1.
  auto first = Find<T_Ventana_TutorialStep_continue>();
  ASSERT_TRUE(first);
  ClickOn(*first->MyButtons[0]);
  EXPECT_TRUE(first->Closed());
  // Steps count from 0, so 1 is the second step, and the browser shows that same number.
  EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, 1);
  EXPECT_EQ(browser->Number_Actual->MyTexto, "1");
  auto second = Find<T_Ventana_TutorialStep_continue>();
  ASSERT_TRUE(second);
  // The test still holds the first window, so its address cannot be reused and the comparison is
  // reliable.
  EXPECT_NE(second, first);
  Draw();
  testenv::Screenshot("ui_dialog_tutorial_continue");

  ClickOn(*second->MyButtons[0]);  // past the last step: nothing replaces it
  EXPECT_FALSE(Find<T_Ventana_TutorialStep_continue>());
  // The index stays on the last step instead of moving to 2.
  EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, 1);
}

TEST_F(DialogButtonsTest, NoAndYesWithoutLoaderOnlyClearTheFlag) {
  for (int yes : {0, 1}) {
    SCOPED_TRACE(yes ? "yes without a loader" : "no");
    // Set again in each round, so the 0 checked below must come from the click.
    T_profile::Me->byte_Tutorial = 1;
    // The No round starts with a tutorial so that its removal can be seen. The Yes round has
    // neither tutorial nor loader, and none may appear.
    if (!yes) T_Tutorial::createMe();
    auto offer = T_Ventana_YesNo_Check::createYN_Ch(400, 300);
    offer->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
    ClickOn(*offer->MyButtons[yes ? 0 : 1]);
    EXPECT_TRUE(offer->Closed());
    EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
    EXPECT_FALSE(T_Tutorial::Me);
    EXPECT_FALSE(T_Global_Objects::Me->Tut_step_scroller);
  }
}

TEST_F(DialogButtonsTest, AcceptKeepsTheWindowUntilTheNameIsNewThenCreatesTheProfile) {
  auto w = OpenNewProfile();
  auto ok = w->MyButtons[0];
  ClickOn(*ok);  // empty name
  // An empty name is refused silently: the window stays and no error dialog opens.
  EXPECT_FALSE(w->Closed());
  EXPECT_FALSE(Find<T_Ventana_PlayerExists_Error>());

  TypeName("Ana");
  ClickOn(*ok);
  auto error = Find<T_Ventana_PlayerExists_Error>();
  ASSERT_TRUE(error);
  EXPECT_FALSE(w->Closed());
  // The refused name stays in the entry, ready to be changed.
  EXPECT_EQ(Current_NameInput->NewName, "Ana");
  EXPECT_FLOAT_EQ(error->X, 400);
  EXPECT_FLOAT_EQ(error->MyWidth, 420);
  Draw();
  testenv::Screenshot("ui_dialog_player_exists");

  // The error's button may be pressed under the restriction, and gives only itself back.
  ClickOn(*error->MyButtons[0]);
  EXPECT_TRUE(error->Closed());
  // Still the two buttons of the new-profile window. Had the error's button stayed behind, there
  // would be 3.
  EXPECT_EQ(Current_MousePointer->List_PermitedObject.Count(), 2);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 1);

  // Three backspaces erase "Ana" before the new name is typed.
  TypeName("\b\b\bBea");
  ClickOn(*ok);
  EXPECT_TRUE(w->Closed());
  ASSERT_TRUE(T_profile::Me);
  EXPECT_EQ(T_profile::Me->Player_Name, "Bea");
  // File name "1" belongs to Ana, so the new profile gets "2".
  EXPECT_EQ(T_profile::Me->MyFile_name, "2");
  EXPECT_TRUE(std::filesystem::exists(Data_Folder + "2.prf"));
  EXPECT_EQ(Current_ProfilesList->PlayerExists("Bea"), 1);
  // A fresh object reads the settings from disk, which shows that the name was saved and not just
  // changed in memory.
  auto ini = std::make_shared<T_INI>();
  ini->Read_ini();
  EXPECT_EQ(ini->ActivePlayerName, "Bea");
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, Bea");
  EXPECT_FALSE(Current_NameInput);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
  EXPECT_TRUE(Current_MousePointer->List_PermitedObject.IsEmpty());
}

TEST_F(DialogButtonsTest, AProfileThatCannotBeWrittenIsNotReportedAsCreated) {
  auto w = OpenNewProfile();
  // Kept to compare pointers later: after the failed save the active profile must be the same
  // object.
  const auto ana = T_profile::Me;
  TypeName("Bea");
  // The new profile's file cannot be written: a full folder stands where its bytes would go first.
  std::filesystem::create_directories(SaveTempPath(Data_Folder + "2.prf") + "/full");
  ClickOn(*w->MyButtons[0]);
  EXPECT_FALSE(w->Closed());
  EXPECT_EQ(T_profile::Me, ana);
  EXPECT_EQ(Current_INI->ActivePlayerName, "Ana");
  // A failed save leaves all as it was, the typed name included, so Accept can be pressed again.
  EXPECT_EQ(Current_NameInput->NewName, "Bea");
}

TEST_F(DialogButtonsTest, CancelDropsTheEntryAndFreesTheMouse) {
  auto w = OpenNewProfile();
  TypeName("Bea");
  ClickOn(*w->MyButtons[1]);
  EXPECT_TRUE(w->Closed());
  // Cancel drops the entry, lifts the mouse restriction and empties the permitted list, as a
  // successful Accept does, but leaves the profile alone.
  EXPECT_FALSE(Current_NameInput);
  EXPECT_EQ(T_profile::Me->Player_Name, "Ana");
  EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
  EXPECT_TRUE(Current_MousePointer->List_PermitedObject.IsEmpty());
  EXPECT_EQ(Lista_Objetos.Count(), 2) << "only the welcome text and the pointer are left";
}

// Yes and No under the question; one Close under the error; two pictures side by side and no button.
TEST_F(DialogButtonsTest, ScreenshotsOfTheOtherDialogs) {
  // Checks and photographs one dialog, then deletes it so that the next is alone on the screen.
  // Anything else about a dialog has to be measured before this call.
  const auto expectShows = [](T_ventanaSimple& d, std::size_t buttons, std::size_t pictures, const char* name) {
    EXPECT_EQ(d.MyButtons.size(), buttons) << name;
    EXPECT_EQ(d.ContentGraphic.size(), pictures) << name;
    EXPECT_TRUE(testenv::ShowsWindow(d, Draw)) << name;
    Draw();
    testenv::Screenshot(name);
    d.DeleteMe();
  };
  {
    auto d = T_Ventana_YesNo_Check::createYN_Ch(400, 300);
    d->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
    expectShows(*d, 2, 0, "ui_dialog_yesno");
  }
  {
    auto d = T_Ventana_Close::createMeClose(400, 300);
    d->Setup_All_Texts("Error", "PlayerExistsError");
    expectShows(*d, 1, 0, "ui_dialog_close");
  }
  {
    auto d = T_Ventana_Nobutton::createNoButt(400, 300);
    d->SetDimensions(275, 500);
    d->Add_ContentGraphic_root("key0.png");
    d->Add_ContentGraphic_root("goldencup0.png");
    d->Setup_All_Texts("Title_Tut_Ask", "Cont_Tut_Ask");
    // Measured before expectShows, which deletes the dialog.
    const testenv::Footprint key = testenv::FootprintOf(*d->ContentGraphic[0], Draw);
    const testenv::Footprint cup = testenv::FootprintOf(*d->ContentGraphic[1], Draw);
    // The right edge of the first picture lies left of the second one's left edge, so they stand
    // side by side in the order they were added.
    EXPECT_LT(key.bounds.x1, cup.bounds.x0) << key << " left of " << cup;
    expectShows(*d, 0, 2, "ui_dialog_nobutton_pictures");
  }
  // Back to the welcome text and the pointer, so the deleted dialogs took their buttons, texts and
  // pictures with them.
  EXPECT_EQ(Lista_Objetos.Count(), 2);
}

}  // namespace

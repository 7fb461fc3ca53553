/*
 * Tests the page wrapping as plain function calls, then plays the good-person test by clicks and
 * compares the open page, the permitted controls and the profile file. A CountingButton made in
 * SetUp stands for the screen behind: its count shows whether a click got past the page. Press
 * finds a button on the open page by its class, and ContinueTo repeats Continue up to a page. The
 * state lives in globals such as Current_GPT, Current_MousePointer and T_profile::Me, so the order
 * of starts, clicks and closes within a test matters.
 */
#include <algorithm>
#include <fstream>
#include <iterator>

#include "frontend/menu_hand_overs.hpp"
#include "good_person_test_fixture.hpp"

namespace {

// Page rows of a text, for a line of L characters.
TEST(GoodPersonPageWrap, RowsEndAfterASpaceAndNoTextStopsTheGame) {
  // A row ends after the last space within L characters. For "one two three four" and 10, the
  // first ten characters are "one two th", so the row is "one two " and the remaining ten fit as
  // they are. Without a space in reach a run is broken at L, unless the very next character is a
  // space: "abcdefghij " then keeps it and is 11 long.
  const struct Case {
    const char* what;
    std::string text;
    int L;
    std::vector<std::string> rows;
  } cases[] = {
      {"empty", "", 10, {}},
      {"shorter than a row", "short", 10, {"short"}},
      {"exactly a row, ending on a space", "abcd efgh ", 10, {"abcd efgh "}},
      {"exactly a row, no final space", "abcd efghi", 10, {"abcd efghi"}},
      {"cut after the last space", "one two three four", 10, {"one two ", "three four"}},
      {"cut after the last space, twice", "one two three four five", 10, {"one two ", "three ", "four five"}},
      {"a run of a whole row keeps the space after it", "abcdefghij klm", 10, {"abcdefghij ", "klm"}},
      {"double spaces", "ab  cd  ef  gh", 6, {"ab  ", "cd  ", "ef  gh"}},
      {"a run longer than a row is broken", "abcdefghijklmnopqrstuvwxy z", 10, {"abcdefghij", "klmnopqrst", "uvwxy z"}},
      {"a run of exactly a row after a cut", "ab abcdefghij", 5, {"ab ", "abcde", "fghij"}},
  };
  // Rows are also measured when a measure is given: here "m" is twice as wide as the rest.
  const auto fits = [](const std::string& row) {
    return row.size() + static_cast<std::size_t>(std::count(row.begin(), row.end(), 'm')) <= 10;
  };
  // Row by row: "mmm mm " would measure 12, so "mmm " (7) stands alone; "mm " (5) ends at its
  // space; the run of six m is broken after five, which measure 10; "m ab" (5) is left.
  EXPECT_EQ(WrapGPTPageText("mmm mm mmmmmm ab", 10, fits), (std::vector<std::string>{"mmm ", "mm ", "mmmmm", "m ab"}));
  // Seven characters are under the limit of 10 but measure 11, so a short remainder has to pass
  // the measure as well.
  EXPECT_EQ(WrapGPTPageText("aa mmmm", 10, fits), (std::vector<std::string>{"aa ", "mmmm"})) << "the rest too";
  for (const auto& c : cases) {
    const auto rows = WrapGPTPageText(c.text, c.L);
    EXPECT_EQ(rows, c.rows) << c.what;
    std::string joined;
    for (const auto& r : rows) {
      const bool brokenRun = static_cast<int>(r.size()) == c.L + 1 && r.back() == ' ';
      EXPECT_TRUE(static_cast<int>(r.size()) <= c.L || brokenRun) << c.what << ": " << r;
      joined += r;
    }
    EXPECT_EQ(joined, c.text) << c.what << ": nothing lost or added";
  }
}

TEST(GoodPersonPageWrap, RowLengthFromTheWholePixelWidthOfX) {
  // The pixel width is cut to 13 before dividing: 450 / 13 gives 34, while 450 / 13.6 would give
  // 33.
  EXPECT_EQ(GPTLineLength(450, 13.6f), 34);
  EXPECT_EQ(GPTLineLength(450, 15.0f), 30);
  EXPECT_EQ(GPTLineLength(450, 0.0f), 450) << "a font without an x";
}

// A button of another screen, under the test's window, that counts its releases.
class CountingButton : public T_Boton {
 public:
  int released = 0;
  static std::shared_ptr<CountingButton> At(float x, float y) {
    auto b = std::make_shared<CountingButton>();
    b->SpriteLoad("button-S-1.png");
    b->SetOnCreationProps(x, y);
    return b;
  }
  void WhenReleased() override { ++released; }
};

class GoodPersonFlowTest : public GoodPersonTest {
 protected:
  // Null when no button of the class is on the page, as with Innocent on page 1. Close is held in
  // Boton_Close and not in MyButtons, so it can't be found here.
  template <typename B>
  static std::shared_ptr<B> ButtonOf(const T_Ventana_GTP& w) {
    for (const auto& b : w.MyButtons)
      if (auto x = std::dynamic_pointer_cast<B>(b)) return x;
    return nullptr;
  }
  // A click on the button of that kind on the open page.
  template <typename B>
  void Press() {
    const auto page = Page();
    ASSERT_TRUE(page);
    const auto b = ButtonOf<B>(*page);
    ASSERT_TRUE(b) << "no such button on page " << ShownPage();
    ClickOn(*b);
  }
  // Moves forward only: a page below the current one fails the final check. The HasFailure test
  // ends the loop when a press finds no button, where the page number would never change.
  void ContinueTo(int n) {
    while (ShownPage() < n && !HasFailure()) Press<T_VentanaButton_GPT_Continue>();
    ASSERT_EQ(ShownPage(), n);
  }
  // Whether exactly the open page's controls, and nothing else, can be pressed.
  void ExpectOnlyThePageIsPressable(const char* how) {
    const auto page = Page();
    ASSERT_TRUE(page) << how;
    auto want = PageControls(*page);
    auto got = PressableButtons();
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(Current_MousePointer->RestricedUse, 1) << how;
    EXPECT_EQ(got, want) << how;
    const int before = behind->released;
    // The click proves something only while the button is really on screen.
    ASSERT_TRUE(Lista_Objetos.Contains(behind.get()));
    ClickOn(*behind);
    EXPECT_EQ(behind->released, before) << how << ": a click went through to the screen behind";
  }
  std::string ProfileBytes() const {
    std::ifstream in(T_profile::Me->FilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  void SetUp() override {
    GoodPersonTest::SetUp();
    behind = CountingButton::At(60, 570);
  }

  std::shared_ptr<CountingButton> behind;
};

TEST_F(GoodPersonFlowTest, TheMenuMakesANewTestWithoutPages) {
  EXPECT_EQ(printed, (std::vector<std::string>{"gpt loader creado", "interface tut creado"}));
  ASSERT_TRUE(Current_GPT);
  // Pages are added at the first start, so the counts of 23 in later tests show that they were
  // loaded once.
  EXPECT_TRUE(Current_GPT->List_GPTSteps.IsEmpty());
  ASSERT_TRUE(Current_GPTCreationInterface);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_GPT_Loader>(Current_GPTCreationInterface->TutToCreate));
  EXPECT_TRUE(OpenPages().empty());
}

TEST_F(GoodPersonFlowTest, TheMenuHandOversReachTheTest) {
  ModuleInit_GPTLoader();
  // A shared copy keeps the old test alive, so the new one can't get the same address and pass for
  // it.
  const auto before = Current_GPT;
  Menu_NewGoodPersonTest();
  EXPECT_NE(Current_GPT, before);
  Menu_StartGoodPersonTest();
  EXPECT_EQ(ShownPage(), 1);
}

TEST_F(GoodPersonFlowTest, ButtonRowsOfPlainAndQuestionPages) {
  StartGoodPersonTest();
  // Pages 3 and 12 are the first and last that ask; 1 and 13 are plain. The pages must rise,
  // because ContinueTo can't go back.
  const struct {
    int page;
    std::vector<std::string> row;  // left to right
  } cases[] = {
      {1, {"Continue", "Restart"}},
      {3, {"Innocent", "Continue", "Restart", "Guilty"}},
      {12, {"Innocent", "Continue", "Restart", "Guilty"}},
      {13, {"Continue", "Restart"}},
  };
  for (const auto& c : cases) {
    ContinueTo(c.page);
    const auto page = Page();
    // Sorted as a copy by X, because the order of MyButtons need not be the order on screen.
    auto buttons = page->MyButtons;
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a->X < b->X; });
    std::vector<std::string> row;
    for (const auto& b : buttons) {
      row.push_back(b->MyContentText->MyTexto);
      EXPECT_FLOAT_EQ(b->y, buttons.front()->y) << "one row";
    }
    EXPECT_EQ(row, c.row) << "page " << c.page;
    ASSERT_TRUE(page->Boton_Close) << c.page;
    EXPECT_TRUE(Lista_Objetos.Contains(page->Boton_Close.get()));
    EXPECT_EQ(page->Boton_Close->MyContentText->MyTexto, "Close");
    EXPECT_LT(page->Boton_Close->y, buttons.front()->y) << "Close sits above the row";
    EXPECT_EQ(page->MoveAble, 0);
  }
}

TEST_F(GoodPersonFlowTest, AnswersOnlyMoveOnAndRestartGoesBackToTheFirstPage) {
  const std::string stored = ProfileBytes();
  StartGoodPersonTest();
  ContinueTo(3);
  Press<T_VentanaButton_GPT_Innocent>();
  EXPECT_EQ(ShownPage(), 4);
  Press<T_VentanaButton_GPT_Reiniciar>();
  EXPECT_EQ(ShownPage(), 1);
  ContinueTo(3);
  Press<T_VentanaButton_GPT_Guilty>();
  EXPECT_EQ(ShownPage(), 4);
  ContinueTo(7);
  Press<T_VentanaButton_GPT_Reiniciar>();
  EXPECT_EQ(ShownPage(), 1);
  // Load_Steps appends, so a restart that loaded again would show 46.
  EXPECT_EQ(Current_GPT->List_GPTSteps.Count(), 23);
  EXPECT_EQ(ProfileBytes(), stored) << "no answer is stored";
}

TEST_F(GoodPersonFlowTest, ContinueOnTheLastPageEndsTheTest) {
  StartGoodPersonTest();
  ContinueTo(23);
  Press<T_VentanaButton_GPT_Continue>();
  EXPECT_TRUE(OpenPages().empty());
  // Index 22 is page 23: the last Continue closes the page without moving the index past the list.
  EXPECT_EQ(Current_GPT->Active_Step_Index, 22);
  EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
  EXPECT_TRUE(Current_MousePointer->List_PermitedObject.IsEmpty());
  ClickOn(*behind);
  EXPECT_EQ(behind->released, 1) << "the screen behind works again";
  StartGoodPersonTest();
  EXPECT_EQ(ShownPage(), 1) << "a finished test is taken again from the start";
  EXPECT_EQ(Current_GPT->List_GPTSteps.Count(), 23);
}

// However a page was reached, it alone takes clicks; Continue used to hand the screen behind back.
TEST_F(GoodPersonFlowTest, EveryPageIsModalHoweverItWasReached) {
  StartGoodPersonTest();
  ExpectOnlyThePageIsPressable("a start");
  Press<T_VentanaButton_GPT_Continue>();
  ExpectOnlyThePageIsPressable("Continue");
  ContinueTo(3);
  Press<T_VentanaButton_GPT_Innocent>();
  ExpectOnlyThePageIsPressable("Innocent");
  // Innocent led to page 4, which asks as well, so Guilty can be pressed there.
  Press<T_VentanaButton_GPT_Guilty>();
  ExpectOnlyThePageIsPressable("Guilty");
  Press<T_VentanaButton_GPT_Reiniciar>();
  ExpectOnlyThePageIsPressable("Restart");
  // The grid's arrows work under the restriction.
  ContinueTo(20);
  const auto grid = Page()->MyScrollerText;
  ASSERT_GT(grid->Lista_Filas.size(), grid->Array_Display_Filas.size()) << "a long page scrolls";
  const int top = grid->Array_Display_Filas.front()->FilaNumero;
  ClickOn(*grid->botonDown);
  EXPECT_EQ(grid->Array_Display_Filas.front()->FilaNumero, top + 1);
}

// The options window under the page: not pressable while the page is open, modal again after.
TEST_F(GoodPersonFlowTest, StartedFromAWindowTheTestGivesThatWindowItsModalityBack) {
  auto options = T_Ventana_Close::createMeClose(400, 300);
  options->Setup_All_Texts("OptionsMenu", "TestVentana1");
  auto testButton = CountingButton::At(400, 200);
  const std::vector<std::shared_ptr<T_Objeto>> optionControls = {options->MyButtons[0], testButton};
  // The restriction is set by hand, with just these two controls permitted; it is the state the
  // closing page has to restore.
  Current_MousePointer->RestricedUse = 1;
  for (const auto& o : optionControls) Current_MousePointer->List_PermitedObject.AddLast(o);

  StartGoodPersonTest();
  ExpectOnlyThePageIsPressable("over the options");
  ContinueTo(7);
  // The options' test button again while a page is open (as a script could): still one page.
  StartGoodPersonTest();
  EXPECT_EQ(OpenPages().size(), 1u);
  EXPECT_EQ(ShownPage(), 7);
  ClickOn(*Page()->Boton_Close);
  EXPECT_TRUE(OpenPages().empty());
  // The second start came while the page's own restriction was in force. Had that been saved as
  // the state to give back, the window's two controls would be missing here.
  auto got = PressableButtons();
  auto want = optionControls;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want) << "only the options window again";
  EXPECT_EQ(Current_MousePointer->RestricedUse, 1);
  ClickOn(*behind);
  EXPECT_EQ(behind->released, 0);
}

TEST_F(GoodPersonFlowTest, AClosedTestResumesWhereItWasUntilTheMenuIsEnteredAgain) {
  StartGoodPersonTest();
  ContinueTo(7);
  ClickOn(*Page()->Boton_Close);
  EXPECT_TRUE(OpenPages().empty());
  // Closing leaves the index alone, so the same test opens again at page 7; the new test made
  // below starts at page 1.
  StartGoodPersonTest();
  EXPECT_EQ(ShownPage(), 7);
  EXPECT_EQ(Current_GPT->List_GPTSteps.Count(), 23) << "the pages are loaded once per menu visit";
  ClickOn(*Page()->Boton_Close);
  CreateGoodPersonTest();
  StartGoodPersonTest();
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_EQ(Current_GPT->List_GPTSteps.Count(), 23);
}

TEST_F(GoodPersonFlowTest, TheOfferIsAnsweredOncePerProfile) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    // 1 marks the offer as still due. It is saved before the offer so that the 0 read back later
    // must come from the answer.
    T_profile::Me->byte_GoodPersonQuestions = 1;
    ASSERT_TRUE(T_profile::Me->SaveMe());
    CreateGoodPersonTest();
    const auto offer = OfferGoodPersonTest();
    ASSERT_TRUE(offer);
    EXPECT_FLOAT_EQ(offer->X, 400);
    EXPECT_FLOAT_EQ(offer->y, 300);
    ASSERT_EQ(offer->MyButtons.size(), 2u);
    EXPECT_EQ(offer->MyText_Title->MyTexto, GetLocaleText("activateGoodPersonTest", ""));
    EXPECT_EQ(Current_MousePointer->RestricedUse, 0) << "the offer does not hold the mouse";
    ClickOn(*offer->MyButtons[yes ? 0 : 1]);
    EXPECT_FALSE(Lista_Objetos.Contains(offer.get()));
    EXPECT_EQ(OpenPages().size(), yes ? 1u : 0u);
    if (yes) {
      EXPECT_EQ(ShownPage(), 1);
    }
    // As after a restart of the program: the file says it was answered.
    auto reread = std::make_shared<T_profile>();
    // Read into a new object, so a flag changed only in memory would not pass.
    reread->Set_Profile(T_profile::Me->MyFile_name, T_profile::Me->Player_Name);
    ASSERT_TRUE(reread->LoadMe());
    EXPECT_EQ(reread->byte_GoodPersonQuestions, 0);
    T_profile::Me = reread;
    EXPECT_FALSE(OfferGoodPersonTest());
    // The Yes pass leaves page 1 open, and the No pass expects no open page.
    for (const auto& p : OpenPages()) p->DeleteMe();
  }
}

}  // namespace

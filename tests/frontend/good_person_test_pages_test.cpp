/*
 * Checks the good person test page by page: that its texts fit the page in English and Spanish,
 * that each page shows its own texts and buttons, and that the drawn page is laid out in order.
 * The tests go through the pages mostly by clicking Continue, as a player would, and look up the
 * open page again after each change because every step opens its own window. Expected texts come
 * from the locale table under the page's number, so the checks follow the language set at that
 * moment.
 */
#include <algorithm>
#include <sstream>

#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/word_wrap.hpp"
#include "good_person_test_fixture.hpp"
#include "support/pixels.hpp"

namespace {

class GoodPersonPagesTest : public GoodPersonTest {
 protected:
  // Characters per page row with the game's own font.
  static int PageRow() {
    // A throwaway grid, marked as a page grid before it measures its font, and deleted so that it
    // does not stay on the draw list.
    auto g = T_Lista_ScrollBar::createListScroller(0, 0);
    g->IsGPT = 1;
    float w = 0, h = 0;
    g->GetTextSize(w, h);
    g->DeleteMe();
    return GPTLineLength(450, w);
  }
  // Characters per line of a window title.
  static int TitleLine() {
    auto box = T_TextB_VentanaContenido::createme(0, 0);
    // The width is measured at the box's own scale, the one a title is drawn with.
    plat::SetScale(box->Escala, box->Escala);
    const float xw = box->MyEstilo->TextWidth("x", -1);
    box->DeleteMe();
    // The margin counts on both sides: an x 10 wide would give (690 - 20) / 10 = 67 characters.
    return WrapLineLength(690, 10, xw);
  }
  // Joins all the rows, in view or not, with nothing between them. The result can equal the page's
  // text only if wrapping lost no character, not even the space at a row's end.
  static std::string GridText(const T_Lista_ScrollBar& g) {
    std::string all;
    for (const auto& row : g.Lista_Filas)
      for (const auto& cell : row->Array_MyVisible_Slots)
        if (auto box = std::dynamic_pointer_cast<T_TextBox>(cell->MyContenido)) all += box->MyTexto;
    return all;
  }
  static void ExpectPageShows(int n) {
    const auto page = Page();
    // A failed ASSERT leaves only this helper, so a caller that must stop has to check HasFailure
    // itself.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->MyText_Title->MyTexto, GetLocaleText(GPTPageTitleKey(n), "")) << n;
    EXPECT_EQ(GridText(*page->MyScrollerText), GetLocaleText(GPTPageTextKey(n), "")) << n;
    EXPECT_EQ(page->WithQuestion, GPTPageHasQuestion(n) ? 1 : 0) << n;
    EXPECT_EQ(page->MyButtons.size(), GPTPageHasQuestion(n) ? 4u : 2u) << n;
    // The rows in view are shown whole: a row as wide as the grid would hide its text.
    const auto& shown = page->MyScrollerText->Array_Display_Filas;
    // A text with fewer than 8 rows has to show them all; page 17, with its single row, needs just
    // 1.
    EXPECT_GE(shown.size(), std::min<std::size_t>(8, page->MyScrollerText->Lista_Filas.size())) << n;
    for (const auto& row : shown)
      for (const auto& cell : row->Array_MyVisible_Slots)
        EXPECT_TRUE(cell->MyContenido->HasAppearance) << n << ": " << GridText(*page->MyScrollerText);
  }
  // The page as drawn: the window with its title and buttons, every row in view inside the grid
  // top down, Close between the rows and the buttons, and the range in view on the bar.
  static void ExpectPageDrawn(T_Ventana_GTP& page) {
    EXPECT_TRUE(testenv::ShowsWindow(page, Draw));
    const auto& g = *page.MyScrollerText;
    // The grid's area, widened by 4 pixels on each side for glyphs that reach slightly past it.
    const testenv::Rect grid{static_cast<int>(g.X) - 4, static_cast<int>(g.y) - 4, static_cast<int>(g.X + g.MyWidth) + 4,
                             static_cast<int>(g.y + g.MyHeight) + 4};
    // Holds the bottom of the row checked last, starting from the grid's top. The next row may
    // overlap it by 2 pixels at most, and after the loop Close has to start below it.
    int below = grid.y0;
    for (const auto& row : g.Array_Display_Filas)
      for (const auto& cell : row->Array_MyVisible_Slots) {
        const testenv::Footprint f = testenv::FootprintOf(*cell->MyContenido, Draw);
        EXPECT_GT(f.pixels, 100) << f;
        EXPECT_TRUE(grid.Contains(f.bounds)) << f << " in the grid";
        EXPECT_GE(f.bounds.y0, below - 2) << f << ": rows top down";
        below = f.bounds.y1;
      }
    const testenv::Footprint close = testenv::FootprintOf(*page.Boton_Close, Draw);
    const testenv::Footprint buttons = testenv::FootprintOf(*page.MyButtons.front(), Draw);
    EXPECT_GT(close.bounds.y0, below) << close;
    EXPECT_LT(close.bounds.y1, buttons.bounds.y0) << close << " above " << buttons;
    // The range reads over its narrow bar, wider than it.
    auto& range = *g.Vert_Rango;
    const testenv::Rect bar = testenv::FootprintOf(range, Draw).bounds;
    EXPECT_TRUE(testenv::ShowsWithin(*range.MyContentText, {bar.x0 - 30, bar.y0, bar.x1 + 30, bar.y1}, Draw));
  }
  static void PressContinue() {
    const auto page = Page();
    ASSERT_TRUE(page && page->Boton_Continue);
    ClickOn(*page->Boton_Continue);
  }
};

// The texts are read on a page of L characters a row; a run longer than that would be broken
// mid-word, and "<" or ">" would be drawn as a highlight.
TEST_F(GoodPersonPagesTest, EveryPageTextFitsItsRowsInBothLanguages) {
  const int L = PageRow();
  const int titleLine = TitleLine();
  // Words of up to 16 letters are accepted below, so a row has to hold at least that and a space.
  ASSERT_GE(L, 20) << "the page font changed a lot: check the texts";
  for (const char* lang : {"en", "es"}) {
    SetLocale(lang);
    SCOPED_TRACE(lang);
    for (const char* key : {"innocent", "guilty", "restart"})
      EXPECT_NE(GetLocaleText(key, "").front(), '@') << key;
    std::size_t longest = 0;
    for (int n = 1; n <= GPTPageCount(); ++n) {
      const std::string title = GetLocaleText(GPTPageTitleKey(n), "");
      const std::string text = GetLocaleText(GPTPageTextKey(n), "");
      ASSERT_NE(title.front(), '@') << n;
      ASSERT_NE(text.front(), '@') << n;
      EXPECT_NE(title, GetLocaleText(GPTPageTitleKey(n), std::string(lang) == "en" ? "es" : "en")) << "translated " << n;
      EXPECT_LE(static_cast<int>(title.size()), titleLine) << "title on one line: " << title;
      std::istringstream words(text);
      for (std::string w; words >> w;) EXPECT_LE(w.size(), 16u) << n << ": " << w;
      EXPECT_EQ(text.find_first_of("<>\n"), std::string::npos) << n;
      // Wrapped with the page's real row length, so this also catches long runs that the word
      // check cannot see.
      for (const auto& row : WrapGPTPageText(text, L))
        EXPECT_LE(static_cast<int>(row.size()), L) << n << ": a run longer than a row near \"" << row << "\"";
      longest = std::max(longest, text.size());
    }
    // At 40 characters a row, more than 1000 characters need at least 26 rows, far beyond the 8
    // that a page is sure to show.
    for (int n : {19, 20, 22}) EXPECT_GT(GetLocaleText(GPTPageTextKey(n), "").size(), 1000u) << n << " scrolls";
    EXPECT_LE(longest, 1250u);
    EXPECT_EQ(WrapGPTPageText(GetLocaleText(GPTPageTextKey(17), ""), L).size(), 1u) << "page 17 is one line";
  }
}

TEST_F(GoodPersonPagesTest, EachPageShowsItsOwnTextsAndOnlyPagesThreeToTwelveAsk) {
  for (const char* lang : {"en", "es"}) {
    SCOPED_TRACE(lang);
    SetLocale(lang);
    // Each language starts from a fresh test, as the turn before has walked past the last page.
    CreateGoodPersonTest();
    StartGoodPersonTest();
    for (int n = 1; n <= GPTPageCount(); ++n) {
      ExpectPageShows(n);
      if (HasFailure()) return;
      // Continue works on the pages with a question too, without an answer being chosen.
      PressContinue();
    }
    EXPECT_TRUE(OpenPages().empty());
  }
}

TEST_F(GoodPersonPagesTest, APageShownAfterAChangeOfLanguageIsInTheNewLanguage) {
  StartGoodPersonTest();
  EXPECT_EQ(Page()->Boton_Continue->MyContentText->MyTexto, "Continue");
  // The language changes while page 1 is still open; the page made after it has to pick up the new
  // one.
  SetLocale("es");
  PressContinue();
  ExpectPageShows(2);
  EXPECT_EQ(Page()->Boton_Continue->MyContentText->MyTexto, "Continuar");
  PressContinue();
  // Two presses lead to page 3, the first page with a Guilty button.
  EXPECT_EQ(Page()->Boton_Guilty->MyContentText->MyTexto, "Culpable");
}

TEST_F(GoodPersonPagesTest, EveryLoadAppendsTheSamePagesInOrder) {
  ASSERT_TRUE(Current_GPTCreationInterface);
  const auto& loader = Current_GPTCreationInterface->TutToCreate;
  loader->Load_Steps();
  loader->Load_Steps();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "T_GPT_Loader loadstepes"), 2);
  // Two loads of 23 pages each. A total of 46 also shows that creating the test had loaded none
  // and that the second load did not replace the first.
  ASSERT_EQ(Current_GPT->List_GPTSteps.Count(), 46);
  for (int i = 0; i < 23; ++i) {
    const auto first = Current_GPT->List_GPTSteps.ValueAtIndex(i);
    const auto again = Current_GPT->List_GPTSteps.ValueAtIndex(i + 23);
    EXPECT_EQ(first->StepTitle, GPTPageTitleKey(i + 1));
    EXPECT_EQ(again->StepTitle, first->StepTitle);
    // typeid of the dereferenced pointers compares the actual step classes, so the order of the
    // classes is checked as well as the titles.
    EXPECT_EQ(typeid(*again), typeid(*first));
    EXPECT_EQ(first->Parent.lock(), Current_GPT);
  }
  // Indices count from 0, so page 7 is at index 6.
  EXPECT_TRUE(dynamic_cast<T_GPT_Step_7*>(Current_GPT->List_GPTSteps.ValueAtIndex(6).get()));
}

// The offer; a page that asks, with its four answers; a long page scrolled a row down; a page in
// Spanish.
TEST_F(GoodPersonPagesTest, Screenshots) {
  const auto offer = OfferGoodPersonTest();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->MyButtons.size(), 2u);
  EXPECT_TRUE(testenv::ShowsWindow(*offer, Draw));
  Draw();
  testenv::Screenshot("good_person_test_offer");
  // The first button accepts the offer and opens page 1; two presses on Continue then reach page
  // 3, which asks.
  ClickOn(*offer->MyButtons[0]);
  PressContinue();
  PressContinue();
  ASSERT_EQ(Page()->WithQuestion, 1);
  EXPECT_EQ(Page()->MyButtons.size(), 4u);
  ExpectPageDrawn(*Page());
  Draw();
  testenv::Screenshot("good_person_test_question_page");
  // From page 3, 17 steps lead to page 20, one of the texts long enough to scroll.
  for (int i = 0; i < 17; ++i) Current_GPT->ChangeGPTStep(1);
  ASSERT_TRUE(Page());
  ClickOn(*Page()->MyScrollerText->botonDown);
  // Refers into the open page's own list, so it is used only until Continue replaces that page.
  const auto& rows = Page()->MyScrollerText->Array_Display_Filas;
  ASSERT_FALSE(rows.empty());
  // Compares the row objects themselves: after one click the second row has to be the first in
  // view.
  EXPECT_EQ(rows.front().get(), Page()->MyScrollerText->Lista_Filas[1].get()) << "a row down";
  ExpectPageDrawn(*Page());
  Draw();
  testenv::Screenshot("good_person_test_long_page");
  // Two more pages lead from 20 to 22, a long text again, now made in Spanish.
  SetLocale("es");
  PressContinue();
  PressContinue();
  EXPECT_EQ(Page()->Boton_Continue->MyContentText->MyTexto, "Continuar");
  ExpectPageDrawn(*Page());
  Draw();
  testenv::Screenshot("good_person_test_spanish_page");
}

}  // namespace

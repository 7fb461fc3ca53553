/*
 * Builds the two windows of the good-person test, the offer with Yes and No and the page with its
 * scrolling text, together with their buttons and the page's word wrap. A page window is created,
 * given its title and then its text; SetScrollerContent fills the grid and ends with SetUp, which
 * makes the buttons and takes over the mouse pointer. The page buttons move the test through
 * Current_GPT, whose step change deletes the open window. deleteMe_Extra then releases the pointer
 * and lets the test restore what was allowed before.
 */
#include "frontend/good_person_test_windows.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/core/mouse_pointer.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "frontend/good_person_test.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "platform/strings.hpp"

namespace {
// A missing object is skipped, so callers may pass pieces that were not made.
void Permit(const std::shared_ptr<T_Objeto>& o) {
  if (o && Current_MousePointer) Current_MousePointer->List_PermitedObject.AddLast(o);
}

// Zero is the value OfferGoodPersonTest checks for, so once this is saved the profile is not asked
// again. Whether the answer was Yes or No is not recorded.
void ForgetAnswer() {
  if (!T_profile::Me) return;
  T_profile::Me->byte_GoodPersonQuestions = 0;
  T_profile::Me->SaveMe();
}

template <typename B>
std::shared_ptr<B> PageButton(float x, float y, const std::shared_ptr<T_Ventana_GTP>& window, const std::string& key) {
  auto b = T_VentanaButton_Default::Make<B>(x, y, window, "button-S-1.png", key);
  // MyParent is a weak reference, which the Continue button locks to delete its window.
  b->MyParent = window;
  return b;
}
}  // namespace

// The offer.

std::shared_ptr<T_Ventana_GTP_YesNo_Check> T_Ventana_GTP_YesNo_Check::createYN_GTP(float x, float y) {
  auto w = std::make_shared<T_Ventana_GTP_YesNo_Check>();
  w->SetOnCreationProps(x, y);
  w->SetDimensions(400.0f, 600.0f);
  w->initDefaults();
  return w;
}

void T_Ventana_GTP_YesNo_Check::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Yes_GTP::CreateYes(X, y, self));
  SetupInitializedButton(T_VentanaButton_No_GTP::CreateNo(X, y, self));
}

// Setup_All_Texts calls this last, so the texts are already wrapped when the layout is fitted
// around them.
void T_Ventana_GTP_YesNo_Check::SetUp() {
  InitButtons();
  FitAndFrame();
}

std::shared_ptr<T_VentanaButton_Yes_GTP> T_VentanaButton_Yes_GTP::CreateYes(float x, float y,
                                                                             const std::shared_ptr<T_ventanaSimple>& window) {
  return Make<T_VentanaButton_Yes_GTP>(x, y, window, "button-S-1.png", "Yes");
}

// The test starts while the offer is still open, so the pointer's state is recorded with the offer
// in place. GivePointerBack later leaves out whatever has gone from the screen by then.
void T_VentanaButton_Yes_GTP::WhenReleased() {
  ForgetAnswer();
  StartGoodPersonTest();
  CloseParent();
}

std::shared_ptr<T_VentanaButton_No_GTP> T_VentanaButton_No_GTP::CreateNo(float x, float y,
                                                                         const std::shared_ptr<T_ventanaSimple>& window) {
  return Make<T_VentanaButton_No_GTP>(x, y, window, "button-S-1.png", "No");
}

void T_VentanaButton_No_GTP::WhenReleased() {
  ForgetAnswer();
  CloseParent();
}

// The page window.

std::shared_ptr<T_Ventana_GTP> T_Ventana_GTP::createGTP(float x, float y, std::uint8_t question) {
  auto w = std::make_shared<T_Ventana_GTP>();
  // Needed before SetScrollerContent, whose SetUp chooses the buttons by it.
  w->WithQuestion = question;
  w->SetOnCreationProps(x, y);
  w->SetDimensions(w->AnchoVentana, w->AltoVentana);
  w->initDefaults();
  return w;
}

void T_Ventana_GTP::SetScrollerContent(const std::string& text) {
  if (MyScrollerText) MyScrollerText->DeleteMe();  // a replaced grid would stay on the screen
  // Half the list's width and height are taken off to centre the grid on the window, which is then
  // raised by 25.
  MyScrollerText = T_Lista_ScrollBar::createListScroller(X - AnchoLista / 2, y - AltoLista / 2 - 25);
  float w = 0.0f, h = 0.0f;
  MyScrollerText->GetTextSize(w, h);  // still the grid's ordinary kind
  // A text height of 18 gives a second margin of 4.
  MyScrollerText->CambiarMargenes(1.0f, h / 4.5f);
  MyScrollerText->LeftAlignText = 1;
  MyScrollerText->TextWithoutBackground = 1;
  MyScrollerText->IsGPT = 1;
  _SetMyText_Content(text, MyScrollerText);
  MyScrollerText->Start_Grid(AnchoLista, AltoLista, 0);
  // Comes last, because it permits the scroll buttons of the grid made above.
  SetUp();
}

void T_Ventana_GTP::_SetMyText_Content(const std::string& text, const std::shared_ptr<T_Lista_ScrollBar>& grid) {
  if (!grid) return;
  float w = 0.0f, h = 0.0f;
  // Measured again, since the grid has been switched to the page's text kind after the first
  // measurement.
  grid->GetTextSize(w, h);
  // The count from "x" is a guess for a proportional font, and the grid hides a column as wide as
  // itself: every row is also measured, with the cell's margins and the column's rounding up.
  const auto probe = T_TextB_GPT_Content::createme(X, y);
  const auto style = probe->MyEstilo;
  // Takes the probe off the screen; the local pointer keeps the object alive for its scale below.
  probe->DeleteMe();
  plat::SetScale(probe->Escala, probe->Escala);
  // A list 500 wide with margins of 10 leaves 479, and a row has to measure less than that.
  // Without a style the character count alone decides.
  const float room = AnchoLista - 2.0f * grid->Default_Margenes_Slot - 1.0f;
  const auto fits = [&](const std::string& row) { return !style || style->TextWidth(row, -1) < room; };
  const auto rows = WrapGPTPageText(text, GPTLineLength(AnchoLista, w), fits);
  for (const auto& line : rows) {
    grid->Instert_Text(line, 1);
    ++LinesOfText;
  }
}

void T_Ventana_GTP::InitButtons() {
  // The page alone is pressable: whatever was allowed before comes back when the test closes.
  if (Current_MousePointer) {
    // The list is cleared before the permits below, or it would lose this page's own buttons.
    Current_MousePointer->RestricedUse = 1;
    Current_MousePointer->List_PermitedObject.Clear();
  }
  const auto self = std::static_pointer_cast<T_Ventana_GTP>(shared_from_this());
  const auto add = [&](const auto& button) {
    SetupInitializedButton(button);
    Permit(button);
  };
  // The buttons join the row in the order innocent, Continue, restart, guilty; the two answers
  // appear only on a question page.
  if (WithQuestion) add(Boton_Innocent = T_VentanaButton_GPT_Innocent::CreateGPTinnocent(X, y, self));
  if (WithContinue) add(Boton_Continue = T_VentanaButton_GPT_Continue::CreateGPTContinue(X, y, self));
  add(Boton_Reiniciar = T_VentanaButton_GPT_Reiniciar::CreateGPTReiniciar(X, y, self));
  if (WithQuestion) add(Boton_Guilty = T_VentanaButton_GPT_Guilty::CreateGPTGuilty(X, y, self));

  // The close button does not go through SetupInitializedButton with the others. It starts at half
  // of AltoVentana below the centre and is then raised by its own height's share: a picture 50
  // high gives 25 + 10 = 35.
  Boton_Close = T_VentanaButton_Close::createmeClose(X, y + AltoVentana / 2, self);
  const int ch = plat::ImageHeight(Boton_Close->My_Imagen);
  const float up = static_cast<float>(ch / 2 + ch / 5);
  Boton_Close->y -= up;
  Boton_Close->StoreOldProperties();
  if (Boton_Close->MyContentText) {
    // The caption is an object of its own, so it is raised by the same amount.
    Boton_Close->MyContentText->y -= up;
    Boton_Close->MyContentText->StoreOldProperties();
  }
  Permit(Boton_Close);
}

void T_Ventana_GTP::SetUp() {
  InitButtons();
  MoveAble = 0;
  if (MyScrollerText) {
    Permit(MyScrollerText->butUP);
    Permit(MyScrollerText->botonDown);
  }
  // The title gap leaves the text grid's room between the title and the button row.
  Height_To_Contents(Y_ButtonAndText, AltoVentana, Y_TextAndGrafics, X_Grafics, X_Buttons);
  InitMyAppearance();
}

// The pointer is freed first and the pieces are deleted before GivePointerBack, which keeps only
// objects still on the screen. When the pointer was unrestricted at the start of the test, that
// call changes nothing and the pointer stays free.
void T_Ventana_GTP::deleteMe_Extra() {
  if (Current_MousePointer) {
    Current_MousePointer->RestricedUse = 0;
    Current_MousePointer->List_PermitedObject.Clear();
  }
  // Null entries are normal here: a page without a question has no answer buttons.
  const std::shared_ptr<T_Objeto> pieces[] = {Boton_Close, Boton_Continue, Boton_Guilty, Boton_Innocent,
                                              Boton_Reiniciar, MyScrollerText};
  for (const auto& p : pieces)
    if (p) p->DeleteMe();
  // The next page, if any, restricts the pointer again right after this.
  if (Current_GPT) Current_GPT->GivePointerBack();
}

// The page buttons.

std::shared_ptr<T_VentanaButton_GPT_Reiniciar> T_VentanaButton_GPT_Reiniciar::CreateGPTReiniciar(
    float x, float y, const std::shared_ptr<T_Ventana_GTP>& window) {
  return PageButton<T_VentanaButton_GPT_Reiniciar>(x, y, window, "restart");
}
// The restart deletes this button's window before it opens the first page, even when the first
// page is the one showing.
void T_VentanaButton_GPT_Reiniciar::WhenReleased() {
  if (Current_GPT) Current_GPT->RestartFromFirst();
}

std::shared_ptr<T_VentanaButton_GPT_Continue> T_VentanaButton_GPT_Continue::CreateGPTContinue(
    float x, float y, const std::shared_ptr<T_Ventana_GTP>& window) {
  return PageButton<T_VentanaButton_GPT_Continue>(x, y, window, "Continue");
}
void T_VentanaButton_GPT_Continue::WhenReleased() {
  if (Current_GPT) Current_GPT->ChangeGPTStep(1);
  // The page change has closed this window already; a window closes once, so this cannot undo
  // the next page's hold on the pointer. It still closes a window the test did not show.
  if (const auto w = MyParent.lock()) w->DeleteMe();
}

std::shared_ptr<T_VentanaButton_GPT_Guilty> T_VentanaButton_GPT_Guilty::CreateGPTGuilty(
    float x, float y, const std::shared_ptr<T_Ventana_GTP>& window) {
  return PageButton<T_VentanaButton_GPT_Guilty>(x, y, window, "guilty");
}
// Both answers only move on to the next page; neither is stored.
void T_VentanaButton_GPT_Guilty::WhenReleased() {
  if (Current_GPT) Current_GPT->ChangeGPTStep(1);
}

std::shared_ptr<T_VentanaButton_GPT_Innocent> T_VentanaButton_GPT_Innocent::CreateGPTinnocent(
    float x, float y, const std::shared_ptr<T_Ventana_GTP>& window) {
  return PageButton<T_VentanaButton_GPT_Innocent>(x, y, window, "innocent");
}
void T_VentanaButton_GPT_Innocent::WhenReleased() {
  if (Current_GPT) Current_GPT->ChangeGPTStep(1);
}

// The page wrap.

std::vector<std::string> WrapGPTPageText(const std::string& text, int lineLength,
                                         const std::function<bool(const std::string&)>& fits) {
  // The rows joined together give the text back unchanged, spaces included. Each pass takes at
  // least one character, so the loop ends even when nothing fits.
  const int L = std::max(1, lineLength);
  const int length = static_cast<int>(text.size());
  std::vector<std::string> rows;
  int pos = 0;
  const auto row = [&](int k) { return text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(k)); };
  const auto ok = [&](int k) { return !fits || fits(row(k)); };
  while (pos < length) {
    const int n = std::min(L, length - pos);
    // The rest becomes the last row only if it also fits by width; otherwise it is cut like any
    // other row.
    if (pos + n == length && ok(n)) {
      rows.push_back(row(n));
      break;
    }
    // Looks backwards for the longest row that ends in a space and fits. "one two three" with 8
    // characters gives "one two " and then "three".
    int k = n;
    while (k > 0 && !(text[static_cast<std::size_t>(pos + k - 1)] == ' ' && ok(k))) --k;
    if (k == 0) {
      // A run without a space as long as a row: broken at the row's end, which also keeps a space
      // that follows, as every other row does.
      k = n;
      // "abcde fg" with 5 characters gives "abcde " and then "fg". The row is then shortened until
      // it fits, but not below one character, which may still be too wide.
      if (pos + k < length && text[static_cast<std::size_t>(pos + k)] == ' ') ++k;
      while (k > 1 && !ok(k)) --k;
    }
    rows.push_back(row(k));
    pos += k;
  }
  return rows;
}

int GPTLineLength(float gridWidth, float xWidth) {
  // A width of 9.7 counts as 9, so a grid of 450 gives 50 characters. Rounding down errs towards
  // longer rows, which the measuring in WrapGPTPageText then shortens.
  float x = std::floor(xWidth);
  if (!(x >= 1.0f)) x = 1.0f;  // a font without an "x"
  return std::max(1, plat::FloatToInt(gridWidth / x));
}

/*
 * Shows the online rankings in a window with category and period buttons, and reports a failed
 * load or a new entry in message windows. A button changes the shared client's settings and then
 * calls initHighScoresLista, which runs the query, builds a new table and numbers the rows. When
 * no ranking can be read, that same call opens the error message and deletes the window, so code
 * that goes on afterwards must check Closed(). While the window is up the mouse is restricted to a
 * list of permitted objects, and a button or arrow added or removed here must be entered in or
 * taken off that list.
 */
#include "frontend/online_rankings_window.hpp"

#include "framework/core/module_init.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "frontend/online_rankings.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

const char* const kButtonImage = "button-S-1.png";

// Without a mouse pointer this does nothing, so callers need not test for one, nor for an object
// that was not created.
void Permit(const std::shared_ptr<T_Objeto>& o) {
  if (Current_MousePointer && o) Current_MousePointer->List_PermitedObject.AddLast(o);
}
void Unpermit(const std::shared_ptr<T_Objeto>& o) {
  if (Current_MousePointer && o) Current_MousePointer->List_PermitedObject.Remove(o.get());
}

// Builds a ranking button of type B with the common image and links it to its window. The link is
// weak and does not keep the window alive, so the release handlers must lock it first.
template <typename B>
std::shared_ptr<B> RankingButton(float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window,
                                 const std::string& key) {
  auto b = T_VentanaButton_Default::Make<B>(x, y, window, kButtonImage, key);
  b->VentanaHighscoresLista = window;
  return b;
}

// A period button: the client's period kind changes and the table is loaded again.
void ChoosePeriod(const std::weak_ptr<T_Ventana_OnlineHighscores>& window, const std::string& kind) {
  // The window may be gone or closed by the time the button is released; then the client's period
  // is left alone too.
  const auto w = window.lock();
  if (!w || w->Closed()) return;
  // The 0 asks for the current period, which also leaves the view that the previous-period button
  // set. Without a client the reload still runs and ends in the error message.
  if (const auto client = Current_HighscoreClient) client->Change_Rango(kind, 0);
  w->initHighScoresLista();
}

// A category button. When the reload closed the window there is nothing left to change.
void ChooseCategory(const std::weak_ptr<T_Ventana_OnlineHighscores>& window, const std::string& category) {
  plat::Print("BUTTON <<<--- Released!---oooooo");
  const auto w = window.lock();
  if (!w || w->Closed()) return;
  if (const auto client = Current_HighscoreClient) client->Change_Categoria(category);
  w->initHighScoresLista();
  // The caller's local w keeps the object alive after a failed reload, but adding buttons to a
  // closed window would leave them without an owner that removes them.
  if (w->Closed()) return;
  w->ListaCategoria = category;
  if (category == "Professional")
    w->Create_ProBotones();
  else
    w->Delete_ProBotones();
}

void DeleteIf(const std::shared_ptr<T_Objeto>& o) {
  if (o) o->DeleteMe();
}

}  // namespace

// The window.

std::shared_ptr<T_Ventana_OnlineHighscores> T_Ventana_OnlineHighscores::createHighscores(float x, float y) {
  // The order counts: the object must be owned by a shared_ptr before SetUp, since InitButtons
  // calls shared_from_this, and the client is created before SetUp loads the first ranking. If
  // that load fails, the window returned is already closed, though never null.
  ModuleInit_Ventana_OnlineHighscores();
  auto win = std::make_shared<T_Ventana_OnlineHighscores>();
  win->SetOnCreationProps(x, y, win);
  if (!Current_HighscoreClient) T_UpdateOnlineHighscore::Createme();
  win->SetDimensions(win->AnchoVentana, win->AltoVentana);
  win->initDefaults();
  win->SetUp();
  if (Current_MusicPlayer) Current_MusicPlayer->ChangeSong(1);
  return win;
}

// The table is loaded last because a failed load deletes the window; nothing may be built after
// it.
void T_Ventana_OnlineHighscores::SetUp() {
  InitButtons();
  InitBackground();
  Setup_TextTile("OnLineHighScores");
  // The height under the title holds the category buttons, the table and the period buttons.
  Height_To_Contents(Y_ButtonAndText + 50, AltoVentana - 100, Y_TextAndGrafics, X_Grafics, X_Buttons + 10);
  InitMyAppearance();
  initHighScoresLista();
}

// Places everything relative to the window's centre: h is half the table height, so y - h is its
// upper edge and y + h its lower one. Then it restricts the mouse to the buttons made here; the
// table's arrows are added by initHighScoresLista.
void T_Ventana_OnlineHighscores::InitButtons() {
  const auto self = std::static_pointer_cast<T_Ventana_OnlineHighscores>(shared_from_this());
  const float S = EspacioEntreBotones, h = AltoLista / 2;

  auto close = T_VentanaButton_Close::createmeClose(X, y, self);
  SetupInitializedButton(close);

  BotonesCategorias[0] = RankingButton<T_VentanaButton_Highcores_Category_Novice>(X - S, y - h - 40, self, "Novice");
  BotonesCategorias[1] = RankingButton<T_VentanaButton_Highcores_Category_Amateur>(X, y - h - 40, self, "Amateur");
  BotonesCategorias[2] =
      RankingButton<T_VentanaButton_Highcores_Category_Profesional>(X + S, y - h - 40, self, "Professional");

  // The four period places lie S apart around the middle, at -1.5 S, -0.5 S, 0.5 S and 1.5 S. Only
  // the left two are filled here; Create_ProBotones fills the others.
  BotonesCategoriaTablas[0] =
      RankingButton<T_VentanaButton_Highcores_Last3hs>(X - 1.5f * S, y + h + 60, self, "Last3hs");
  BotonesCategoriaTablas[1] = RankingButton<T_VentanaButton_Highcores_Day>(X - S / 2, y + h + 60, self, "Day");

  // The previous-period button and the time text share a line above the table, the button just left
  // of the middle and the text starting just right of it.
  BotonPreviousRanks =
      RankingButton<T_VentanaButton_Highcores_PreviousRankings>(X, y - h - 90, self, "PreviousRanks");
  const int previousWidth = plat::ImageWidth(BotonPreviousRanks->My_Imagen);
  // Moves the button left by half its image plus 15: an image 100 wide gives -(50 + 15) = -65. The
  // time text is moved 15 to the right, which leaves a gap around the middle.
  BotonPreviousRanks->AddCoordsWithContent(-static_cast<float>(previousWidth / 2 + 15), 0.0f);
  BotonPreviousRanks->StoreOldProperties();

  TextBox_ShowTime = T_TextB_VentanaContenido::createme(X, y - h - 90);
  TextBox_ShowTime->MyTexto = GetLocaleText("EndsIn", "") + ": 00:00";
  TextBox_ShowTime->NewCoords(TextBox_ShowTime->X + 15, TextBox_ShowTime->y);
  TextBox_ShowTime->MyAlignment = -1;

  if (!Current_MousePointer) return;
  Current_MousePointer->RestricedUse = 1;
  Permit(close);
  for (const auto& b : BotonesCategorias) Permit(b);
  Permit(BotonesCategoriaTablas[0]);
  Permit(BotonesCategoriaTablas[1]);
  Permit(BotonPreviousRanks);
}

// Adds the arrows of the present table to the permitted list or takes them off. It works on
// whichever table myHighScoresLista holds, so the old arrows must be taken off before that pointer
// changes.
void T_Ventana_OnlineHighscores::PermitTable(bool permit) {
  if (!myHighScoresLista) return;
  // Arrows only: the knobs are shown but not handed the mouse.
  const std::shared_ptr<T_Objeto> arrows[] = {myHighScoresLista->butUP, myHighScoresLista->botonDown,
                                              myHighScoresLista->botRight, myHighScoresLista->botLeft};
  for (const auto& a : arrows) permit ? Permit(a) : Unpermit(a);
}

void T_Ventana_OnlineHighscores::NewListaHighscores() {
  plat::Print("NewListaHighscores()");
  if (myHighScoresLista) {
    // The old arrows go from the permitted list with the old table.
    PermitTable(false);
    myHighScoresLista->DeleteMe();
  }
  // The list is given its upper left corner, half a table to the left of and above the window's
  // centre.
  myHighScoresLista = T_Lista_ScrollBar::createListScroller(X - AnchoLista / 2, y - AltoLista / 2);
}

// Loads the ranking of the client's present period and replaces the table with it. The old table
// stays until GetRanking has succeeded. On failure the window is gone when this returns.
void T_Ventana_OnlineHighscores::initHighScoresLista() {
  plat::Print("initHighScoresLista(): init ventana Hiscores table!");
  if (Closed()) return;
  // DeleteMe below may drop the last outside reference; this one keeps the object valid until the
  // method has returned.
  const auto keep = shared_from_this();
  // A client that never connected, or whose connection is gone, has no ranking to give.
  const auto client = Current_HighscoreClient;
  // The local copy is needed as GetRanking may retire the client and clear Current_HighscoreClient
  // during the call.
  if (!client || client->GetRanking() == 0) {
    T_Ventana_OnlineHiscores_Error::createHiscoreError();
    DeleteMe();
    return;
  }

  NewListaHighscores();
  auto& grid = *myHighScoresLista;
  const std::string header[] = {GetLocaleText("Ranking", ""), GetLocaleText("Name", ""), GetLocaleText("Score", ""),
                                GetLocaleText("RankingDate", ""), GetLocaleText("RankingTime", "")};
  // The second argument is 1 only for the first of the five columns; the data rows below follow
  // the same pattern, so each row must insert exactly five texts.
  for (std::size_t c = 0; c < 5; ++c) grid.Instert_Text(header[c], c == 0 ? 1 : 0);

  int n = 0;
  for (const auto& row : client->RankingLista.Snapshot()) {
    ++n;
    // The snapshot is taken before the position is appended, so it holds the data cells alone:
    // name, score, and the two texts for date and time.
    const auto cells = row->Lista_Celdas.Snapshot();
    // The position is stored in the row as well as shown, because AlertNewRanking reads it from
    // there. The third row that GetRanking kept gets 3, whatever rows it left out.
    row->Instert_Int_Ranking(n);
    const auto text = [&](std::size_t i) { return i < cells.size() ? cells[i]->Valor_String : std::string(); };
    grid.Instert_Text(plat::StringFromInt(n), 1);
    grid.Instert_Text(text(0), 0);
    grid.Instert_Text(cells.size() > 1 ? plat::StringFromInt(cells[1]->Valor_Int) : std::string(), 0);
    grid.Instert_Text(text(2), 0);
    grid.Instert_Text(text(3), 0);
  }
  // The header went in as the first row, and this marks that row before the grid is built.
  grid.StaticFirstRow = 1;
  grid.Start_Grid(AnchoLista, AltoLista, 1);

  // Must follow the loop that numbers the rows. 0 means that the player's last result is not in
  // this ranking, and no message appears.
  const int position = client->AlertNewRanking();
  if (position != 0) {
    // Each reload that finds the entry makes a new message, so the one from an earlier load goes
    // first and they do not pile up.
    if (const auto old = entered_.lock()) old->DeleteMe();
    const auto entered = T_Ventana_OnlineHiscores_Entered::createHiscoreEntered(position);
    entered_ = entered;
    // This window holds the mouse: the message's Close must be pressable or it could not be closed.
    for (const auto& b : entered->MyButtons) Permit(b);
  }
  PermitTable(true);
}

// Returns 1 when a belongs after b, for an order with the highest score first: 50 against 80 gives
// 1, while 80 against 50 and equal scores give 0. Both pointers must be set.
int T_Ventana_OnlineHighscores::Compare_Scores(const std::shared_ptr<T_Profile_File>& a,
                                               const std::shared_ptr<T_Profile_File>& b) {
  return a->Profile_Score < b->Profile_Score ? 1 : 0;
}

void T_Ventana_OnlineHighscores::Create_ProBotones() {
  // Places 2 and 3 are filled and emptied together, so testing the first is enough. This makes a
  // second press on the same category harmless, with no duplicate buttons.
  if (BotonesCategoriaTablas[2]) return;
  const auto self = std::static_pointer_cast<T_Ventana_OnlineHighscores>(shared_from_this());
  const float S = EspacioEntreBotones, h = AltoLista / 2;
  BotonesCategoriaTablas[2] = RankingButton<T_VentanaButton_Highcores_Week>(X + S / 2, y + h + 60, self, "Week");
  BotonesCategoriaTablas[3] = RankingButton<T_VentanaButton_Highcores_Month>(X + 1.5f * S, y + h + 60, self, "Month");
  Permit(BotonesCategoriaTablas[2]);
  Permit(BotonesCategoriaTablas[3]);
}

void T_Ventana_OnlineHighscores::Delete_ProBotones() {
  if (!BotonesCategoriaTablas[2]) return;
  // The permission goes first, while the pointer is still there to name the object. The reset at
  // the end lets Create_ProBotones make the buttons again.
  for (std::size_t i = 2; i < 4; ++i) {
    Unpermit(BotonesCategoriaTablas[i]);
    DeleteIf(BotonesCategoriaTablas[i]);
    BotonesCategoriaTablas[i].reset();
  }
}

// Deletes the parts made by InitButtons and the table, then gives the mouse back. Week and month
// buttons exist only in one category, which Delete_ProBotones checks for itself.
void T_Ventana_OnlineHighscores::deleteMe_Extra() {
  DeleteIf(myHighScoresLista);
  for (const auto& b : BotonesCategorias) DeleteIf(b);
  DeleteIf(BotonesCategoriaTablas[0]);
  DeleteIf(BotonesCategoriaTablas[1]);
  DeleteIf(BotonPreviousRanks);
  DeleteIf(TextBox_ShowTime);
  Delete_ProBotones();
  if (!Current_MousePointer) return;
  Current_MousePointer->RestricedUse = 0;
  // Clearing the whole list also removes the table's arrows, which are not taken off one by one
  // here.
  Current_MousePointer->List_PermitedObject.Clear();
}

// The ranking buttons.

std::shared_ptr<T_VentanaButton_Highcores_Last3hs> T_VentanaButton_Highcores_Last3hs::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  // InitButtons calls the template directly and does not go through this factory, so a changed key
  // or type has to be changed in both places. The same holds for the other ranking buttons below.
  return RankingButton<T_VentanaButton_Highcores_Last3hs>(x, y, window, "Last3hs");
}
void T_VentanaButton_Highcores_Last3hs::WhenReleased() {
  plat::Print("BUTTON 3hs <<<--- Released!---oooooo");
  const auto keep = shared_from_this();  // the reload may close the window and delete this button
  ChoosePeriod(VentanaHighscoresLista, "3hs");
}

std::shared_ptr<T_VentanaButton_Highcores_Day> T_VentanaButton_Highcores_Day::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_Day>(x, y, window, "Day");
}
void T_VentanaButton_Highcores_Day::WhenReleased() {
  const auto keep = shared_from_this();
  // "dia" covers today from midnight on, not the last 24 hours.
  ChoosePeriod(VentanaHighscoresLista, "dia");
}

std::shared_ptr<T_VentanaButton_Highcores_Week> T_VentanaButton_Highcores_Week::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_Week>(x, y, window, "Week");
}
void T_VentanaButton_Highcores_Week::WhenReleased() {
  plat::Print("BUTTON <<<--- Released!---oooooo 789");
  const auto keep = shared_from_this();
  // "semana" is the calendar week. The last two columns then show week numbers in place of date
  // and time, under the same headers.
  ChoosePeriod(VentanaHighscoresLista, "semana");
}

std::shared_ptr<T_VentanaButton_Highcores_Month> T_VentanaButton_Highcores_Month::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_Month>(x, y, window, "Month");
}
void T_VentanaButton_Highcores_Month::WhenReleased() {
  plat::Print("BUTTON <<<--- Released!---oooooo 336");
  const auto keep = shared_from_this();
  // "mes" starts at the first of the present month, so early in a month the table may be short.
  ChoosePeriod(VentanaHighscoresLista, "mes");
}

std::shared_ptr<T_VentanaButton_Highcores_PreviousRankings> T_VentanaButton_Highcores_PreviousRankings::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_PreviousRankings>(x, y, window, "PreviousRanks");
}
void T_VentanaButton_Highcores_PreviousRankings::WhenReleased() {
  plat::Print("BUTTON <<<--- Released!---oooooo 145");
  const auto keep = shared_from_this();
  const auto w = VentanaHighscoresLista.lock();
  if (!w || w->Closed()) return;
  // The kind stays and only the period moves back: after "dia" this shows yesterday. Pressing
  // again does not go back further, as the query counts from the present time, not from the period
  // on show. The argument refers to the very field that Change_Rango assigns, and assigning a
  // string to itself leaves it unchanged.
  if (const auto client = Current_HighscoreClient) client->Change_Rango(client->MytipoRango, 1);
  w->initHighScoresLista();
}

std::shared_ptr<T_VentanaButton_Highcores_Category_Novice> T_VentanaButton_Highcores_Category_Novice::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_Category_Novice>(x, y, window, "Novice");
}
void T_VentanaButton_Highcores_Category_Novice::WhenReleased() {
  const auto keep = shared_from_this();
  ChooseCategory(VentanaHighscoresLista, "Novice");
}

std::shared_ptr<T_VentanaButton_Highcores_Category_Amateur> T_VentanaButton_Highcores_Category_Amateur::Createme(
    float x, float y, const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_Category_Amateur>(x, y, window, "Amateur");
}
void T_VentanaButton_Highcores_Category_Amateur::WhenReleased() {
  const auto keep = shared_from_this();
  ChooseCategory(VentanaHighscoresLista, "Amateur");
}

std::shared_ptr<T_VentanaButton_Highcores_Category_Profesional>
T_VentanaButton_Highcores_Category_Profesional::Createme(float x, float y,
                                                         const std::shared_ptr<T_Ventana_OnlineHighscores>& window) {
  return RankingButton<T_VentanaButton_Highcores_Category_Profesional>(x, y, window, "Professional");
}
void T_VentanaButton_Highcores_Category_Profesional::WhenReleased() {
  const auto keep = shared_from_this();
  ChooseCategory(VentanaHighscoresLista, "Professional");
}

// The message windows.

namespace {
// Common start of both message windows: placed at the middle of the screen, sized, then given its
// defaults. The text is left to the caller, which must add it before the message is complete.
template <typename D>
std::shared_ptr<D> NewMessage() {
  auto d = std::make_shared<D>();
  d->SetOnCreationProps(static_cast<float>(Screen_Width / 2), static_cast<float>(Screen_Height / 2));
  d->SetDimensions(420.0f, 420.0f);
  d->initDefaults();
  return d;
}
}  // namespace

std::shared_ptr<T_Ventana_OnlineHiscores_Error> T_Ventana_OnlineHiscores_Error::createHiscoreError() {
  auto d = NewMessage<T_Ventana_OnlineHiscores_Error>();
  d->Setup_All_Texts("Error", "HiscoreError");
  return d;
}

// The position is put after the localized text with a space between, so a translation has to end
// where a number can follow. The text box is created first because SetMyText_Content fills the one
// it is given.
std::shared_ptr<T_Ventana_OnlineHiscores_Entered> T_Ventana_OnlineHiscores_Entered::createHiscoreEntered(int position) {
  auto d = NewMessage<T_Ventana_OnlineHiscores_Entered>();
  d->Setup_TextTile("EnteredOnlineRankings_Title");
  d->MyText = T_TextB_VentanaContenido::createme(d->X, d->y);
  const std::string text = GetLocaleText("EnteredOnlineRankings_content", "") + " " + plat::StringFromInt(position);
  d->SetMyText_Content(text, d->MyText);
  d->SetUp();
  return d;
}

void T_Ventana_OnlineHiscores_Entered::deleteMe_Extra() {
  // The rankings window may have let its Close take presses; that leave ends with the window.
  for (const auto& b : MyButtons) Unpermit(b);
  T_Ventana_Close::deleteMe_Extra();
}

void ModuleInit_Ventana_OnlineHighscores() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  // The modules this window builds on are set up here too, so createHighscores has to call only
  // this function.
  ModuleInit_UpdateOnlineHighscore();
  ModuleInit_Ventanas();
  ModuleInit_ListaScrollBar();
}

void OpenOnlineHighscores() {
  const auto w = T_Ventana_OnlineHighscores::createHighscores(static_cast<float>(Screen_Width / 2),
                                                              static_cast<float>(Screen_Height / 2));
  // The window may already have closed itself after a failed load, but w still owns the object, so
  // setting the field is valid either way.
  w->MoveAble = 0;
}

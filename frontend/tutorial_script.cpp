#include "frontend/tutorial_script.hpp"

#include "framework/core/module_init.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/projection.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/dialogs.hpp"
#include "frontend/help_arrow.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/envy_icon.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level_builder.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/market.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/graphics.hpp"
#include "platform/system.hpp"

namespace {

// --- what the arrows point at; each is null when its screen is not the one shown ---

std::shared_ptr<T_Persona> FirstPerson() { return Lista_Personas.First(); }

std::shared_ptr<T_Objeto> MaxHappiness() {
  const auto p = FirstPerson();
  return p ? p->Textbox_MaxFelicidad : nullptr;
}
std::shared_ptr<T_Objeto> FirstEnvyIcon() {
  const auto p = FirstPerson();
  return p ? p->Lista_HR_Iconos.First() : nullptr;
}
std::shared_ptr<T_Objeto> MarketMoney() { return Current_Mercado ? Current_Mercado->Texto_MarketMoney : nullptr; }
std::shared_ptr<T_Objeto> PlayerMoney() { return Current_Mercado ? Current_Mercado->Texto_PlayerMoney : nullptr; }
std::shared_ptr<T_Objeto> FirstPiece() { return Current_Mercado ? Current_Mercado->MisPiezas.First() : nullptr; }
std::shared_ptr<T_Objeto> Price0() { return Current_Mercado ? Current_Mercado->Arr_TextosPrecio[0] : nullptr; }
std::shared_ptr<T_Objeto> Stock0() { return Current_Mercado ? Current_Mercado->Arr_TextoInventario[0] : nullptr; }
std::shared_ptr<T_Objeto> Invention() { return Current_Invento; }
// The last row's buttons: below them is room for an arrow that slants past the build button and
// a label on the construction zone's row, even when seven rows reach down to that zone.
template <class Buttons>
std::shared_ptr<T_Objeto> LastOf(const Buttons& buttons) {
  std::shared_ptr<T_Objeto> last;
  for (const auto& b : buttons)
    if (b) last = b;
  return last;
}
std::shared_ptr<T_Objeto> LastBuy() { return Current_Mercado ? LastOf(Current_Mercado->Arr_BotonesBuyPieza) : nullptr; }
std::shared_ptr<T_Objeto> LastSell() { return Current_Mercado ? LastOf(Current_Mercado->Att_BotonesSellPieza) : nullptr; }
// The topmost key button of the configuration screen; there is none while the player has no key.
std::shared_ptr<T_Objeto> TopKeyButton() {
  std::shared_ptr<T_Objeto> top;
  for (const auto& b : Arr_KeyButtons)
    if (b && (!top || b->y < top->y)) top = b;
  return top;
}
std::shared_ptr<T_Objeto> DifficultyValue() {
  if (!Current_BotonEmpezarNivel) return nullptr;
  const auto cnfg = std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_BotonEmpezarNivel->ActualState.lock());
  return cnfg ? cnfg->TextBox_Dificultad_numb : nullptr;
}

// The member pointer is a template argument, so each box gets a plain function of its own that can
// serve as a target without capturing anything.
template <std::shared_ptr<T_TextBox> T_PantallaEndLevel::*Box>
std::shared_ptr<T_Objeto> EndBox() {
  return Current_PantallaEndLevel ? (*Current_PantallaEndLevel).*Box : nullptr;
}

using P = T_PantallaEndLevel;

T_TutArrowRow Arrow(T_TutTarget t, float dx, float dy, float angle, float distance, const std::string& key, float tdx,
                    float tdy, int align, T_TutAnchor anchor = T_TutAnchor::Position) {
  return T_TutArrowRow{t, dx, dy, angle, distance, key, tdx, tdy, align, anchor};
}
// A screen's box, without label.
T_TutArrowRow Box(T_TutTarget t, float dx, float dy, float angle, float distance = 40,
                  T_TutAnchor anchor = T_TutAnchor::Position) {
  return Arrow(t, dx, dy, angle, distance, "", 0, 0, -1, anchor);
}

// A width of 0 keeps the window's own size, because TutorialStep_Activate sets the dimensions only
// for a width above 0; the height alone has no effect.
T_TutStepRow Window(T_TutWindowKind kind, float x, float y, float w = 0.0f, float h = 0.0f) {
  T_TutStepRow r;
  r.window = kind;
  r.x = x;
  r.y = y;
  r.width = w;
  r.height = h;
  return r;
}

std::vector<T_TutStepRow> BuildTable() {
  const int W = Screen_Width, H = Screen_Height;
  const auto Cont = T_TutWindowKind::Continue;
  const auto Close = T_TutWindowKind::Close;
  const float cx = static_cast<float>(W - W / 3), cy = static_cast<float>(H / 2);
  const auto Default = [&] { return Window(Cont, cx, cy); };

  std::vector<T_TutStepRow> t(TutorialStep_Count, Default());
  auto at = [&](int step) -> T_TutStepRow& { return t[static_cast<std::size_t>(step - 1)]; };
  // The same rows by the index the screens wait at.
  auto atIndex = [&](int index) -> T_TutStepRow& { return t[static_cast<std::size_t>(index)]; };

  at(1).pointerAbove = false;
  // Each arrow rests its tip on the edge of what it names and comes from where nothing else is; each
  // label stands beside its own arrow or on the row the arrow points at, clear of the board's numbers
  // however wide a long game makes them, in both languages.
  const auto Right = T_TutAnchor::RightEnd, Left = T_TutAnchor::LeftEnd;
  const auto yourMoney = Arrow(PlayerMoney, 3, 0, 0, 30, "YourMoney", 40, -14, -1, Right);
  at(2).arrows = {Arrow(MaxHappiness, -2, 2, 90, 25, "Maximumhappiness", 16, -7.5f, 1)};
  at(3).arrows = {Arrow(MarketMoney, 3, 2, 0, 30, "MarketMoney", -2, 40, -1, Right), yourMoney};
  at(4).arrows = {Arrow(FirstPiece, 52, -20, 270, 50, "Market", -16, 24, -1)};
  at(5).arrows = {Arrow(FirstPiece, 10, -15, 300, 40, "Pieces", -42, 36, -1)};
  at(6).arrows = {Arrow(Price0, 3, -12, 300, 40, "Price", -30, 22, -1)};
  at(7).arrows = {Arrow(Stock0, -6, -12, 260, 40, "Stocknumber", -14, 28, -1)};
  // The zone from the right, with its label under the arrow: a long market reaches down to just above it.
  at(8).arrows = {at(7).arrows[0], Arrow(Invention, 54, -62, 0, 20, "ConstructionZone", -5, -13, -1)};
  at(9).arrows = at(8).arrows;
  at(10).arrows = {yourMoney, Arrow(LastBuy, 9, 12, 70, 30, "BuyButton", 12, -11, 1)};
  at(11).arrows = {Arrow(Price0, 0, 0, 270, 40, "Price", -16, 36, -1)};
  at(12).arrows = {yourMoney};
  at(13).arrows = {Arrow(LastSell, -9, 12, 110, 30, "SellButton", -10, -11, -1), yourMoney};
  at(16).hasPicture = true;
  at(16).picture = {10.0f + 275.0f / 2.0f, static_cast<float>(H / 2), "Tut_Screnshot_1.png", "Matches",
                    "Tut_step_16_screnshot_1"};
  atIndex(TutStep::WaitsForFirstBuild) = Window(Close, cx, cy);
  atIndex(TutStep::WaitsForLevelEnd) = Window(Close, cx, cy);

  // The end-of-level screen. Every step before the last one about it holds the screen's Continue
  // button, so that going back from the last one cannot leave the screen mid-tutorial.
  // Titles are met from the side, rows from the upper left, beside the row above.
  const auto row = [](T_TutTarget t) { return Box(t, -3, 5, 235); };
  at(20).arrows = {Box(EndBox<&P::Textbox_StatsTitle>, -3, 6, 180, 40, Left)};
  at(21).arrows = {row(EndBox<&P::Textbox_PiezasCompradas>)};
  at(22).arrows = {row(EndBox<&P::Textbox_PiezasVendidas>)};
  at(23).arrows = {row(EndBox<&P::Textbox_DineroGastado>)};
  at(24).arrows = {row(EndBox<&P::Textbox_DineroGanado>)};
  at(25).arrows = {row(EndBox<&P::Textbox_NecesidadesenTotal>)};
  at(26).arrows = {row(EndBox<&P::Textbox_MatchesEntotal>)};
  at(27).arrows = {row(EndBox<&P::Textbox_MatchesqueSuperaronelMaximo>)};
  at(28).arrows = {row(EndBox<&P::Textbox_PiezasUsadasenTotal>)};
  at(29).arrows = {row(EndBox<&P::Textbox_PuntosPenalizadosenTotal>)};
  for (int s = 30; s <= 33; ++s)
    at(s) = Window(Cont, static_cast<float>(W / 3), static_cast<float>(H - H / 3), W / 1.5f, static_cast<float>(H / 2));
  const auto bonus = [](T_TutTarget t) { return Box(t, -2, 6, 240); };
  at(30).arrows = {Box(EndBox<&P::Textbox_BonusesTitle>, -3, 6, 180, 40, Left)};
  at(31).arrows = {bonus(EndBox<&P::Textbox_EficienciaSatisfaccion>)};
  at(32).arrows = {bonus(EndBox<&P::TextBox_DiplomacyBonus>)};
  at(33).arrows = {bonus(EndBox<&P::TextBox_MerchantBonus>)};
  for (int s = 34; s <= 35; ++s)
    at(s) = Window(Cont, static_cast<float>(W / 3), static_cast<float>(H / 4), W / 1.5f, H / 2.5f);
  // The window above leaves the total its right side and the score a short way up.
  at(34).arrows = {Box(EndBox<&P::TextBox_BonusTotal>, 3, 11, 0, 40, Right)};
  at(35).arrows = {Box(EndBox<&P::TextBox_ScoreplusBonus>, -2, 6, 240, 10)};
  at(36) = Window(Cont, static_cast<float>(W / 3), static_cast<float>(H / 3));
  at(36).arrows = {Box(EndBox<&P::TexTBox_ActualCategory>, -3, 0, 180, 40, Left)};
  atIndex(TutStep::LeavesEndLevel) = Window(Close, static_cast<float>(W / 3), static_cast<float>(H / 2));
  for (int i = TutStep::FirstOnEndLevel; i <= TutStep::LastHoldingEndLevel; ++i)
    atIndex(i).lock = T_TutButtonLock::LockEndLevel;
  atIndex(TutStep::LeavesEndLevel).lock = T_TutButtonLock::UnlockEndLevel;

  // The configuration screen: its start button is held the same way until the last step about it.
  at(39) = Window(Cont, static_cast<float>(W / 3), static_cast<float>(H / 2));
  // Under the picture window's corner, from the lower right.
  at(39).arrows = {Arrow(TopKeyButton, 22, 2, 20, 40, "Keys", -40, -42, -1)};
  at(39).hasPicture = true;
  at(39).picture = {static_cast<float>(W - 200), static_cast<float>(H / 4), "Tut_Screnshot_2.png", "Keys",
                    "Tut_step_39_screnshot_2"};
  at(40) = Window(Cont, static_cast<float>(W / 2), static_cast<float>(H / 3), static_cast<float>(W),
                  static_cast<float>(H / 2));
  at(40).arrows = {Box(DifficultyValue, 3, 0, 0, 40, Right)};
  at(41) = Window(Cont, W - W / 3.8f, static_cast<float>(H / 2));
  atIndex(TutStep::LeavesConfig) = Window(Close, cx, cy);
  for (int i = TutStep::FirstOnConfig; i <= TutStep::LastHoldingStart; ++i)
    atIndex(i).lock = T_TutButtonLock::LockStartLevel;
  atIndex(TutStep::LeavesConfig).lock = T_TutButtonLock::UnlockStartLevel;

  // From the left: above the icon is its person's face, to the right the step's window.
  at(45).arrows = {Arrow(FirstEnvyIcon, -12, 0, 180, 30, "Envy", 101, 39, -1)};

  // The steps that wait for the game or for a screen's button, and the first step on each screen after the level.
  for (const int i : {TutStep::WaitsForFirstBuild, TutStep::WaitsForLevelEnd, TutStep::FirstOnEndLevel,
                      TutStep::LeavesEndLevel, TutStep::FirstOnConfig, TutStep::LeavesConfig})
    atIndex(i).forward = 0;
  return t;
}

// The x of a target's anchor; the ends of a text are where its line starts and stops as it is drawn.
float AnchorX(const T_Objeto& target, T_TutAnchor anchor) {
  const auto* text = dynamic_cast<const T_TextBox*>(&target);
  if (anchor == T_TutAnchor::Position || !text || !text->MyEstilo) return target.X;
  float sx = 1.0f, sy = 1.0f;
  plat::GetScale(sx, sy);
  plat::SetScale(text->Escala, text->Escala);
  const float w = text->MyEstilo->TextWidth(text->MyTexto, -1);
  plat::SetScale(sx, sy);
  const float x = text->X - text->XcoordOffset;
  const float left = text->MyAlignment < 0 ? x : text->MyAlignment == 0 ? x - w / 2.0f : x - w;
  return anchor == T_TutAnchor::LeftEnd ? left : left + w;
}

void PointerAboveAll() {
  if (Current_MousePointer) Current_MousePointer->Pointer_Above_all();
}

void ApplyLock(T_TutButtonLock lock) {
  // Both buttons belong to their screens; either may be gone when a step is shown elsewhere.
  switch (lock) {
    // None leaves both buttons as an earlier step set them, so a lock lasts until a step with the
    // matching unlock is shown.
    case T_TutButtonLock::None: break;
    case T_TutButtonLock::LockEndLevel:
    case T_TutButtonLock::UnlockEndLevel:
      // One assignment serves both cases: the comparison is true for the unlock value and false
      // for the lock value.
      if (T_Boton_Terminar_Nivel::Me) T_Boton_Terminar_Nivel::Me->Usable = lock == T_TutButtonLock::UnlockEndLevel;
      break;
    case T_TutButtonLock::LockStartLevel:
    case T_TutButtonLock::UnlockStartLevel:
      if (Current_BotonEmpezarNivel) Current_BotonEmpezarNivel->Usable = lock == T_TutButtonLock::UnlockStartLevel;
      break;
  }
}

}  // namespace

// Builds the whole table and copies one row out, so the current screen size is used on each call.
// A step number outside 1 to TutorialStep_Count gives a default row instead of reading past the
// table.
T_TutStepRow TutorialStep_Row(int step) {
  if (step < 1 || step > TutorialStep_Count) return {};
  return BuildTable()[static_cast<std::size_t>(step - 1)];
}

void TutorialStep_Activate(T_Tutorial_Step& step, int number) {
  const T_TutStepRow row = TutorialStep_Row(number);
  std::shared_ptr<T_Ventana_Default> window;
  if (row.window == T_TutWindowKind::Close) window = T_Ventana_Close::createMeClose(row.x, row.y);
  else window = T_Ventana_TutorialStep_continue::createMeCont(row.x, row.y);
  if (row.width > 0.0f) window->SetDimensions(row.width, row.height);
  window->Setup_All_Texts(step.StepTitle, "Tut_step_" + std::to_string(number));
  if (row.pointerAbove) PointerAboveAll();
  step.ObjetosCreados.AddLast(window);

  for (const auto& a : row.arrows) {
    float x = a.dx, y = a.dy;
    if (a.target) {
      const auto target = a.target();
      if (!target) continue;  // not on this screen: no arrow rather than one pointing at nothing
      x += AnchorX(*target, a.anchor);
      y += target->y;
    }
    const auto arrow = T_Help_Arrow::createme(x, y, a.angle, a.distance, a.key);
    step.ObjetosCreados.AddLast(arrow);
    if (arrow->HelpText) {
      arrow->Place_myText(a.text_dx, a.text_dy);
      arrow->HelpText->MyAlignment = a.alignment;
    }
  }

  if (row.hasPicture) {
    const auto picture = T_Ventana_Nobutton::createNoButt(row.picture.x, row.picture.y);
    picture->SetDimensions(275, 500);
    picture->Add_ContentGraphic_root(row.picture.picture);
    picture->Setup_All_Texts(row.picture.titleKey, row.picture.textKey);
    PointerAboveAll();
    step.ObjetosCreados.AddLast(picture);
  }
  ApplyLock(row.lock);
}

std::shared_ptr<T_Tutorial_Loader> T_Tutorial_Loader::CreateMe() {
  // The initialisers run before the tutorial and its loader are used. When CreateMe is reached
  // through Tutorial_Loader_Create they have already run, and this call returns at once.
  ModuleInit_TutorialLoader();
  auto loader = std::make_shared<T_Tutorial_Loader>();
  T_Tutorial::createMe();
  plat::Print("tut loader creado");
  return loader;
}

// Creates steps 1 to 46 in ascending order, each from its own class and with its own title key.
// The results are dropped, so keeping a step is up to its createme. A new step needs a class, a
// line here, a title and a text key, and a matching TutorialStep_Count.
void T_Tutorial_Loader::Load_Steps() {
  plat::Print("T_Tutorial_Loader: start step del child cargado");
  T_Tutorial_Step_1::createme("Tut_step_1_Title");
  T_Tutorial_Step_2::createme("Tut_step_2_Title");
  T_Tutorial_Step_3::createme("Tut_step_3_Title");
  T_Tutorial_Step_4::createme("Tut_step_4_Title");
  T_Tutorial_Step_5::createme("Tut_step_5_Title");
  T_Tutorial_Step_6::createme("Tut_step_6_Title");
  T_Tutorial_Step_7::createme("Tut_step_7_Title");
  T_Tutorial_Step_8::createme("Tut_step_8_Title");
  T_Tutorial_Step_9::createme("Tut_step_9_Title");
  T_Tutorial_Step_10::createme("Tut_step_10_Title");
  T_Tutorial_Step_11::createme("Tut_step_11_Title");
  T_Tutorial_Step_12::createme("Tut_step_12_Title");
  T_Tutorial_Step_13::createme("Tut_step_13_Title");
  T_Tutorial_Step_14::createme("Tut_step_14_Title");
  T_Tutorial_Step_15::createme("Tut_step_15_Title");
  T_Tutorial_Step_16::createme("Tut_step_16_Title");
  T_Tutorial_Step_17::createme("Tut_step_17_Title");
  T_Tutorial_Step_18::createme("Tut_step_18_Title");
  T_Tutorial_Step_19::createme("Tut_step_19_Title");
  T_Tutorial_Step_20::createme("Tut_step_20_Title");
  T_Tutorial_Step_21::createme("Tut_step_21_Title");
  T_Tutorial_Step_22::createme("Tut_step_22_Title");
  T_Tutorial_Step_23::createme("Tut_step_23_Title");
  T_Tutorial_Step_24::createme("Tut_step_24_Title");
  T_Tutorial_Step_25::createme("Tut_step_25_Title");
  T_Tutorial_Step_26::createme("Tut_step_26_Title");
  T_Tutorial_Step_27::createme("Tut_step_27_Title");
  T_Tutorial_Step_28::createme("Tut_step_28_Title");
  T_Tutorial_Step_29::createme("Tut_step_29_Title");
  T_Tutorial_Step_30::createme("Tut_step_30_Title");
  T_Tutorial_Step_31::createme("Tut_step_31_Title");
  T_Tutorial_Step_32::createme("Tut_step_32_Title");
  T_Tutorial_Step_33::createme("Tut_step_33_Title");
  T_Tutorial_Step_34::createme("Tut_step_34_Title");
  T_Tutorial_Step_35::createme("Tut_step_35_Title");
  T_Tutorial_Step_36::createme("Tut_step_36_Title");
  T_Tutorial_Step_37::createme("Tut_step_37_Title");
  T_Tutorial_Step_38::createme("Tut_step_38_Title");
  T_Tutorial_Step_39::createme("Tut_step_39_Title");
  T_Tutorial_Step_40::createme("Tut_step_40_Title");
  T_Tutorial_Step_41::createme("Tut_step_41_Title");
  T_Tutorial_Step_42::createme("Tut_step_42_Title");
  T_Tutorial_Step_43::createme("Tut_step_43_Title");
  T_Tutorial_Step_44::createme("Tut_step_44_Title");
  T_Tutorial_Step_45::createme("Tut_step_45_Title");
  T_Tutorial_Step_46::createme("Tut_step_46_Title");
}

void ModuleInit_TutorialSteps() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Tutorial();
  ModuleInit_Ventanas();
  ModuleInit_HelpArrow();
  ModuleInit_LevelBuilder();
  ModuleInit_LevelConfig();
}

void ModuleInit_TutorialLoader() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_TutorialLoaderBase();
  ModuleInit_TutorialSteps();
}

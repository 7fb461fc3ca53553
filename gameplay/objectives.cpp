/*
 * Handles the rewards part of the end-of-level screen: it asks the profile about a won cup or an
 * earned key, opens a window for each, and fills in the category texts. Both windows share the
 * layout in FitWindow and the mouse pointer's list of permitted objects, so their order of opening
 * and closing matters. Opening the cup window locks the button that ends the level, and
 * deleteMe_Extra unlocks it unless a tutorial step still holds it.
 */
#include "gameplay/objectives.hpp"

#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_steps.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/gameplay_state.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

std::shared_ptr<T_mousePointer> Pointer() {
  if (T_Global_Objects::Me && T_Global_Objects::Me->MousePointer) return T_Global_Objects::Me->MousePointer;
  return Current_MousePointer;
}

// The numbers follow the order of Arr_Cups_Won: 0 bronze, 1 silver, 2 gold. Another value gives
// null, and the callers then add no picture.
const char* CupPicture(int kind) {
  switch (kind) {
    case 0: return "bronzecup0.png";
    case 1: return "silvercup0.png";
    case 2: return "goldencup0.png";
    default: return nullptr;
  }
}

// The layout both end-of-level windows share.
void FitWindow(T_Ventana_Default& w) {
  // The height is worked out from what the window already holds, so both callers add their
  // buttons, texts and picture first.
  w.Height_To_Contents(w.ButtonMargin_Y, w.Y_ButtonAndText, w.Y_TextsAndTitle, w.Y_TextAndGrafics, w.X_Grafics);
  w.InitMyAppearance();
}

}  // namespace

bool VentanaIsOpen(const std::shared_ptr<T_Ventana_Default>& window) {
  return window && !window->Closed() && Lista_Objetos.Contains(window.get());
}

// --- the cup icon ---

std::shared_ptr<T_CopaGrafico> T_CopaGrafico::CreateMe(float x, float y, const std::string& kind, int count) {
  auto c = std::make_shared<T_CopaGrafico>();
  const char* picture = kind == "Bronze" ? CupPicture(0) : kind == "Plata" ? CupPicture(1) : kind == "Oro" ? CupPicture(2) : nullptr;
  if (picture) c->SpriteLoad(picture);
  c->Escala = 0.7f;
  c->SetOnCreationProps(x, y);
  c->TextBox_CopasNumber = T_TextB_VentanaButon::createme(x, y);
  c->TextBox_CopasNumber->MyTexto = plat::StringFromInt(count);
  c->TextBox_CopasNumber->MyAlignment = 0;
  c->Init();
  return c;
}

// Moves the count to the right of the cup, so the picture and the text must be set before this
// runs. With a picture 80 wide and a text 20 wide, dx is 40 + 10 + 5 = 55. The text is measured
// before the box takes its final scale of 0.8.
void T_CopaGrafico::Init() {
  T_TextBox& box = *TextBox_CopasNumber;
  plat::SetScale(box.Escala, box.Escala);
  const float textWidth = box.MyEstilo ? box.MyEstilo->TextWidth(box.MyTexto, -1) : 0.0f;
  const float dx = static_cast<float>(plat::ImageWidth(My_Imagen) / 2) + textWidth / 2.0f + SeparacionTExto;
  box.NewCoords(box.X + dx, box.y);
  box.Escala = 0.8f;
  box.StoreOldProperties();
}

// --- the choose-objective window ---

std::shared_ptr<T_Ventana_Choose_Objective> T_Ventana_Choose_Objective::createChObj(float x, float y) {
  plat::Print("ventana choose obj creada");
  auto w = std::make_shared<T_Ventana_Choose_Objective>();
  w->SetOnCreationProps(x, y);
  w->SetDimensions(600.0f, 600.0f);
  w->initDefaults();
  w->SetUp();
  Current_VentanaChooseObjective = w;
  return w;
}

void T_Ventana_Choose_Objective::InitButtons() {
  // shared_from_this needs a window already owned by a shared_ptr, so SetUp runs from createChObj
  // and cannot move into a constructor.
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_NextObj_Bronze::CreateNObj_Bronze(X, y, self));
  SetupInitializedButton(T_VentanaButton_NextObj_plata::CreateNObj_plata(X, y, self));
  SetupInitializedButton(T_VentanaButton_NextObj_Oro::CreateNObj_Oro(X, y, self));
}

void T_Ventana_Choose_Objective::SetUp() {
  InitButtons();
  if (T_profile::Me)
    if (const char* picture = CupPicture(T_profile::Me->Cup_Objetive)) Add_ContentGraphic_root(picture);
  InitBackground();
  Setup_TextTile("Objetive_Reached");
  Setup_Text("NextObjetive_Ask");
  FitWindow(*this);
  // The buttons are added without clearing the list, so a key window that is already open keeps
  // its own entry.
  if (const auto pointer = Pointer()) {
    pointer->RestricedUse = 0;
    for (const auto& b : MyButtons)
      if (b) pointer->List_PermitedObject.AddLast(b);
  }
}

void T_Ventana_Choose_Objective::deleteMe_Extra() {
  if (T_profile::Me) T_profile::Me->Calc_NextObjective();
  // The tutorial's end-of-level steps hold the button until the one that sends the player on.
  const auto& tut = T_Tutorial::Me;
  const bool held = tut && tut->Active_Step_Index >= TutStep::FirstOnEndLevel &&
                    tut->Active_Step_Index <= TutStep::LastHoldingEndLevel;
  if (T_Boton_Terminar_Nivel::Me && !held) T_Boton_Terminar_Nivel::Me->Usable = 1;
  if (const auto pointer = Pointer()) {
    // While the key window is open, only this window's buttons leave the list; clearing it would
    // take the key window's button away too.
    if (!VentanaIsOpen(Current_VentanaKeyEarned)) {
      pointer->RestricedUse = 0;
      pointer->List_PermitedObject.Clear();
    } else {
      for (const auto& b : MyButtons)
        if (b) pointer->List_PermitedObject.Remove(b.get());
    }
  }
  // Comes last because this reference may be the one that keeps the window alive; no member is
  // used after it.
  Current_VentanaChooseObjective.reset();
}

// --- the end-of-level screen's part ---

void T_PantallaEndLevel::ObjectiveCheck() {
  const auto& p = T_profile::Me;
  if (!p || !p->Calc_ObjectiveReached(sumadebonustotal)) return;
  const float cx = static_cast<float>(Screen_Width / 2), cy = static_cast<float>(Screen_Height / 2);
  T_Ventana_Choose_Objective::createChObj(cx, cy);
  // The totals form a row near the top, 110 apart: on a screen 800 wide they stand at x 290, 400
  // and 510.
  T_CopaGrafico::CreateMe(cx - 110.0f, 30.0f, "Bronze", p->Arr_Cups_Won[0]);
  T_CopaGrafico::CreateMe(cx, 30.0f, "Plata", p->Arr_Cups_Won[1]);
  T_CopaGrafico::CreateMe(cx + 110.0f, 30.0f, "Oro", p->Arr_Cups_Won[2]);
  if (T_Boton_Terminar_Nivel::Me) T_Boton_Terminar_Nivel::Me->Usable = 0;
  plat::Print("Creo la ventana del siguiente objetivo");
}

int T_PantallaEndLevel::KeyEarnedCheck() {
  const auto& p = T_profile::Me;
  if (!p || !p->Calc_KeyEarned()) return 0;
  const auto w = T_Ventana_Close::createMeClose(static_cast<float>(Screen_Width / 2),
                                                static_cast<float>(Screen_Height / 2));
  w->MyText = T_TextB_VentanaContenido::createme(X, y);
  w->SetMyText_Content(GetLocaleText("KeyConditions_1", "") + " <" + plat::StringFromInt(p->byte_Key_ObjectiveCups) +
                           "> " + GetLocaleText("KeyConditions_2", ""),
                       w->MyText);
  w->Setup_TextTile("KeyEarned");
  w->Add_ContentGraphic_root("key0.png");
  w->InitButtons();
  w->InitBackground();
  FitWindow(*w);
  Current_VentanaKeyEarned = w;
  if (const auto pointer = Pointer()) {
    // Leaves the key window's first button as the sole entry. If the cup window opened earlier,
    // its buttons are dropped here; if it opens later, it adds them beside this one.
    pointer->List_PermitedObject.Clear();
    if (!w->MyButtons.empty() && w->MyButtons[0]) pointer->List_PermitedObject.AddLast(w->MyButtons[0]);
  }
  plat::Print("Gano una llave!");
  return 1;
}

int T_PantallaEndLevel::ShowCategoriesInfo() {
  const auto& p = T_profile::Me;
  if (!p) return 0;
  const int pts = p->Calc_Categoria();
  // Appends to the label already in the box, so a second call would repeat the category.
  if (TexTBox_ActualCategory) TexTBox_ActualCategory->MyTexto += GetLocaleText(p->Str_MyCategoria, "");
  if (TexTBox_ForNextCategory) {
    TexTBox_ForNextCategory->HasAppearance = 1;
    TexTBox_ForNextCategory->MyTexto = plat::StringFromInt(pts) + " " + GetLocaleText("ForNextCategory", "");
  }
  return pts;
}

// Moves the tutorial on only from the step that waits for the level's end; otherwise it changes
// nothing and returns 0.
int T_PantallaEndLevel::StartEndLevelTutorial() {
  if (!(T_Global_Objects::Me && T_Global_Objects::Me->Tutorial)) return 0;
  const auto& tut = T_Tutorial::Me;
  if (!tut || tut->Active_Step_Index != TutStep::WaitsForLevelEnd) return 0;
  // The step that waits for the level's end is over.
  if (const auto step = tut->ActiveStep()) step->DeActivate();
  tut->ChangeTutorialStep(1);
  return 1;
}

/*
 * Builds, lays out, drags and closes a framed window whose text, pictures, buttons and tiles are
 * separate objects placed around its centre (X, y). InitSkin loads the paths and colours, then
 * makes the background, frame and text; Height_To_Contents later fits the height and stacks the
 * contents. During a drag, WhenPressed leads to MoveMe, which records grab offsets on the first
 * step and then hands the mouse position to the pieces. MoveSetHandles carries that state between
 * the mouse events, and closed_ makes closing a one-time act.
 */
#include "framework/ui/window.hpp"

#include <algorithm>
#include <cstdint>

#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/word_wrap.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"
#include "platform/strings.hpp"

namespace {

// The pointers do not own anything and serve only for the call. Null entries stay in the list, and
// CenterObjects skips them.
std::vector<T_Objeto*> Pieces(const auto& list) {
  std::vector<T_Objeto*> out;
  for (const auto& p : list) out.push_back(p.get());
  return out;
}

// The middle of an object's picture, wherever its handle is.
void CentreOn(T_TextBox& box, const T_Objeto& obj, float x, float y) {
  // Subtracting the handle gives the picture's left or top edge, and half the size leads to its
  // middle. At x 200 with handle 30 and width 100, the box goes to 200 - 30 + 50 = 220.
  const float hx = obj.My_Imagen ? obj.My_Imagen->handle_x : 0.0f;
  const float hy = obj.My_Imagen ? obj.My_Imagen->handle_y : 0.0f;
  box.NewCoords(x - hx + static_cast<float>(plat::ImageWidth(obj.My_Imagen) / 2),
                y - hy + static_cast<float>(plat::ImageHeight(obj.My_Imagen) / 2));
}

}  // namespace

std::shared_ptr<T_Ventana_BorderObj> T_Ventana_BorderObj::Createme(float x, float y, const std::string& path) {
  auto tile = std::make_shared<T_Ventana_BorderObj>();
  tile->SpriteLoad(path);
  // The size is read from the picture, so the tile must be loaded by now. InitMyAppearance spaces
  // the tiles by it.
  tile->GetMyDimensions();
  tile->SetOnCreationProps(x, y, tile);
  return tile;
}

void T_Ventana_BorderObj::GetMyDimensions() {
  MyWidth = static_cast<float>(plat::ImageWidth(My_Imagen));
  MyHeight = static_cast<float>(plat::ImageHeight(My_Imagen));
}

std::shared_ptr<T_ventanaSimple> T_ventanaSimple::CreateMeVentanaSimple(float x, float y, float w, float h) {
  // Only size and position are set here; the colour, frame and text come with InitSkin.
  auto win = std::make_shared<T_ventanaSimple>();
  win->MyWidth = w;
  win->MyHeight = h;
  win->SetOnCreationProps(x, y, win);
  return win;
}

float T_ventanaSimple::Get_MyText_Height() {
  if (!MyText || !MyText->MyEstilo) return 0.0f;
  // The height depends on the current drawing scale, so the box's scale is set before measuring,
  // and it stays set afterwards.
  plat::SetScale(MyText->Escala, MyText->Escala);
  return MyText->MyEstilo->TextHeight(MyText->MyTexto);
}

float T_ventanaSimple::Get_MyText_TitleHeight() {
  if (!MyText_Title || !MyText_Title->MyEstilo) return 0.0f;
  plat::SetScale(MyText_Title->Escala, MyText_Title->Escala);
  return MyText_Title->MyEstilo->TextHeight(MyText_Title->MyTexto);
}

// Adds up the height first, then walks down the same parts with c, measured from the top edge, to
// place them. Both passes must count the same sizes and gaps. With margin 10, title 20, gap 15,
// text 60, button gap 20 and buttons 30, H is 205; the title centre lies at 40, the text at 95 and
// the buttons at 160, and 175 is returned.
float T_ventanaSimple::Height_To_Contents(float gapButtons, float gapTitle, float gapGraphics, float spacingGraphics,
                                          float spacingButtons) {
  const float M = MarginContent;
  const float titleH = MyText_Title ? Get_MyText_TitleHeight() : 0.0f;
  const float textH = MyText ? Get_MyText_Height() : 0.0f;
  int G = 0;
  for (const auto& g : ContentGraphic)
    if (g) G = std::max(G, plat::ImageHeight(g->My_Imagen));
  // The first button alone sets the row's height, so a taller one after it would not enlarge the
  // window.
  const int B = MyButtons.empty() || !MyButtons[0] ? 0 : plat::ImageHeight(MyButtons[0]->My_Imagen);

  float H = 3 * M;
  if (MyText_Title) H += titleH + gapTitle;
  if (!ContentGraphic.empty()) H += static_cast<float>(G) + gapGraphics;
  if (MyText) H += textH;
  if (!MyButtons.empty()) H += static_cast<float>(B) + gapButtons;
  H += 3 * M;
  MyHeight = H;
  const float T = y - H / 2;

  float c = 3 * M;
  if (MyText_Title) {
    // These offsets count from the window's top left corner. MoveText uses them to put the box
    // back in place after the window has moved.
    V_Title_TextHandle_X = MyWidth / 2;
    V_Title_TextHandle_Y = c + titleH / 2;
    MyText_Title->NewCoords(X, T + V_Title_TextHandle_Y);
    MyText_Title->StoreOldProperties();
    c += titleH + gapTitle;
  }
  if (!ContentGraphic.empty()) {
    CenterObjects(Pieces(ContentGraphic), spacingGraphics);
    for (const auto& g : ContentGraphic) {
      if (!g) continue;
      g->y = T + c + static_cast<float>(G) / 2;
      g->StoreOldProperties();
    }
    c += static_cast<float>(G) + gapGraphics;
  }
  if (MyText) {
    V_Content_TextHandle_X = MyWidth / 2;
    V_Content_TextHandle_Y = c + textH / 2;
    MyText->NewCoords(X, T + V_Content_TextHandle_Y);
    MyText->StoreOldProperties();
    c += textH;
  }
  if (!MyButtons.empty()) {
    c += gapButtons;
    CenterObjects(Pieces(MyButtons), spacingButtons);
    for (const auto& b : MyButtons) {
      if (!b) continue;
      b->y = T + c + static_cast<float>(B / 2);
      if (b->MyContentText) {
        b->MyContentText->NewCoords(b->X, b->y);
        b->MyContentText->StoreOldProperties();
      }
      b->StoreOldProperties();
    }
    c += static_cast<float>(B);
  }
  // The picture has the old height until it is rebuilt. The frame tiles are not touched here, so
  // InitMyAppearance should run after the final height is known.
  InitBackground();
  return c;
}

void T_ventanaSimple::InitSkin(int r, int g, int b) {
  // The order matters: the frame needs the paths, the background needs the colours, and both need
  // the size set beforehand.
  LoadImagePaths();
  SetupColors(r, g, b);
  InitBackground();
  InitMyAppearance();
  SetupMyText();
}

void T_ventanaSimple::SetupMyText() {
  MyText = T_TextB_VentanaContenido::createme(X, y);
  SetMyText_Content("Bienvenido!, welcome!, please press ESC.", MyText);
  MyText->SetupColors(255, 255, 255);
  MyText->NewAlpha(0.8f);
}

void T_ventanaSimple::Add_MyButtons(const std::shared_ptr<T_Boton>& button) { MyButtons.push_back(button); }

void T_ventanaSimple::Add_ContentGraphic_root(const std::string& path) {
  auto pic = std::make_shared<T_Objeto>();
  pic->SpriteLoad(path);
  // The window's centre is only a first position; Height_To_Contents spreads the pictures into a
  // row.
  pic->SetOnCreationProps(X, y, pic);
  ContentGraphic.push_back(pic);
}

void T_ventanaSimple::CenterObjects(const std::vector<T_Objeto*>& objects, float spacing) {
  const float gap = spacing + 10.0f;
  float total = 0.0f;
  int n = 0;
  for (const T_Objeto* o : objects) {
    if (!o) continue;
    total += static_cast<float>(plat::ImageWidth(o->My_Imagen));
    ++n;
  }
  // Null entries add neither width nor gap, and an empty row changes nothing.
  if (n == 0) return;
  total += static_cast<float>(n - 1) * gap;
  // X becomes each picture's centre; y is left to the caller. Three pictures 40 wide with spacing
  // 8 have gaps of 18 and a total of 156, so around X 200 their centres are 142, 200 and 258.
  float x = X - total / 2;
  for (T_Objeto* o : objects) {
    if (!o) continue;
    const int w = plat::ImageWidth(o->My_Imagen);
    o->X = x + static_cast<float>(w / 2);
    x += static_cast<float>(w) + gap;
  }
}

void T_ventanaSimple::SetMyText_Content(const std::string& text, const std::shared_ptr<T_TextBox>& box) {
  if (!box) return;
  // The box has just set the drawing scale to its own.
  plat::SetScale(box->Escala, box->Escala);
  // The width of one "x" stands for that of a character: 400 wide with margins of 10 and an "x" of
  // 10 gives 38 characters. Without a style the width is 0 and the wrap falls back to one
  // character a line.
  const float xw = box->MyEstilo ? box->MyEstilo->TextWidth("x", -1) : 0.0f;
  const T_WrappedText wrapped = WrapWindowText(text, WrapLineLength(MyWidth, MarginContent, xw));
  box->MyTexto = wrapped.Text;
  // The count adds up over calls, so a title and a text wrapped through here both go into it.
  LinesOfText += wrapped.Lines;
  box->CenterTextHandle_Y(1);
}

void T_ventanaSimple::LoadImagePaths() {
  Path_CornerImage = "Wind-corner0.png";
  Path_LeftBorderImage = Path_RightBorderImage = "Wind-borderCol0.png";
  Path_TopBorderImage = Path_BottomBorderImage = "Wind-borderRow0.png";
}

// Lays the four edges and then the corners for the current size. The runs are appended to their
// lists, so a second call would add another set of tiles.
void T_ventanaSimple::InitMyAppearance() {
  const float W = MyWidth, H = MyHeight;
  const int a = plat::ImageHeight(plat::LoadImage(Path_LeftBorderImage, -1));
  const int b = plat::ImageWidth(plat::LoadImage(Path_TopBorderImage, -1));

  // A run of tile pairs outwards from the middle of an edge. A tile file that did not load has no
  // size, and makes no run rather than an endless one.
  const auto column = [&](float x, const std::string& path, std::vector<std::shared_ptr<T_Ventana_BorderObj>>& into) {
    if (a <= 0) return;
    for (int k = 0;; ++k) {
      auto down = T_Ventana_BorderObj::Createme(x, y, path);
      down->NewCoords(x, y + static_cast<float>(k) * down->MyHeight);
      down->StoreOldProperties();
      auto up = T_Ventana_BorderObj::Createme(x, y, path);
      up->NewCoords(x, y - static_cast<float>(k) * up->MyHeight);
      up->StoreOldProperties();
      into.push_back(down);
      into.push_back(up);
      // Tested after the pair is made, so each run has at least one. For tiles 20 high and H 100,
      // the pairs lie at 0, 20 and 40 from the middle: 40 and 80 still fit, 120 ends the run.
      if (!(static_cast<float>(a) * 2.0f * static_cast<float>(k + 1) <= H)) break;
    }
  };
  const auto row = [&](float yy, const std::string& path, std::vector<std::shared_ptr<T_Ventana_BorderObj>>& into) {
    if (b <= 0) return;
    for (int k = 0;; ++k) {
      auto right = T_Ventana_BorderObj::Createme(X, yy, path);
      right->NewCoords(X + static_cast<float>(k) * right->MyWidth, yy);
      right->StoreOldProperties();
      auto left = T_Ventana_BorderObj::Createme(X, yy, path);
      left->NewCoords(X - static_cast<float>(k) * left->MyWidth, yy);
      left->StoreOldProperties();
      into.push_back(right);
      into.push_back(left);
      if (!(static_cast<float>(b) * 2.0f * static_cast<float>(k + 1) <= W)) break;
    }
  };
  column(X - W / 2, Path_LeftBorderImage, LeftColumn);
  column(X + W / 2, Path_RightBorderImage, RightColumn);
  row(y + H / 2, Path_BottomBorderImage, BottomRow);
  row(y - H / 2, Path_TopBorderImage, TopRow);
  Top_RightCorner = T_Ventana_BorderObj::Createme(X + W / 2, y - H / 2, Path_CornerImage);
  Top_LeftCorner = T_Ventana_BorderObj::Createme(X - W / 2, y - H / 2, Path_CornerImage);
  Bottom_LeftCorner = T_Ventana_BorderObj::Createme(X - W / 2, y + H / 2, Path_CornerImage);
  Bottom_RightCorner = T_Ventana_BorderObj::Createme(X + W / 2, y + H / 2, Path_CornerImage);
}

namespace {
int Channel(int c) { return std::clamp(c, 0, 255); }
}  // namespace

// The window's colour laid straight into its picture: what drawing it opaque on the screen and
// grabbing it back gave (a grab keys out the mask colour), without reading the screen back in a step.
void T_ventanaSimple::InitBackground() {
  // Needs MyWidth, MyHeight and the colours. The picture is at least one pixel each way, even for
  // a window of no size.
  const int w = plat::FloatToInt(MyWidth), h = plat::FloatToInt(MyHeight);
  MyBackGround = plat::CreateImage(std::max(1, w), std::max(1, h), 1, -1);
  plat::SetImageHandle(MyBackGround, 0, 0);
  const bool on_screen = w <= plat::GraphicsWidth() && h <= plat::GraphicsHeight();
  std::uint32_t pixel = 0;
  if (on_screen) {
    pixel = (static_cast<std::uint32_t>(Channel(C_red)) << 16) | (static_cast<std::uint32_t>(Channel(C_Green)) << 8) |
            static_cast<std::uint32_t>(Channel(C_Blue));
    int mr, mg, mb;
    plat::GetMaskColor(mr, mg, mb);
    const std::uint32_t key = (std::uint32_t(mr) << 16) | (std::uint32_t(mg) << 8) | std::uint32_t(mb);
    // A colour equal to the mask becomes fully transparent; any other gets full alpha, so red 255
    // alone gives 0xFFFF0000.
    pixel = pixel == key ? 0 : pixel | 0xFF000000u;
  } else {
    // Taller or wider than the surface: the grab would have missed a part, so the colour was laid.
    pixel = 0xFF000000u | (static_cast<std::uint32_t>(C_red & 255) << 16) |
            (static_cast<std::uint32_t>(C_Green & 255) << 8) | static_cast<std::uint32_t>(C_Blue & 255);
  }
  plat::ClearPixels(MyBackGround->pixmap, pixel);
  // The pixels were written directly, so the image is marked as changed before it becomes the
  // window's sprite.
  MyBackGround->MarkDirty();
  SpriteChange(MyBackGround);
}

std::vector<std::shared_ptr<T_Ventana_BorderObj>> T_ventanaSimple::AllTiles() const {
  std::vector<std::shared_ptr<T_Ventana_BorderObj>> all;
  for (const auto* run : {&LeftColumn, &RightColumn, &TopRow, &BottomRow})
    all.insert(all.end(), run->begin(), run->end());
  for (const auto& c : {Top_RightCorner, Top_LeftCorner, Bottom_LeftCorner, Bottom_RightCorner})
    if (c) all.push_back(c);
  return all;
}

void T_ventanaSimple::MoveMe() {
  const float mx = static_cast<float>(plat::MouseX()), my = static_cast<float>(plat::MouseY());
  // The offsets must be taken before the moves below: the tiles all receive the same mouse
  // position, and only their own offsets keep them apart. MoveExtras comes last because it places
  // text from the window's new X and y.
  SetPiecesHandles(mx, my);
  for (const auto& t : AllTiles()) t->NewCoords(mx, my);
  NewCoords(mx, my);
  StoreOldProperties();
  MoveExtras(mx, my);
}

int T_ventanaSimple::SetPiecesHandles(float mx, float my) {
  if (MoveSetHandles != 1) return 0;
  for (const auto& t : AllTiles()) InitCoordsToMouse(*t, mx, my);
  for (const auto& b : MyButtons)
    if (b) InitCoordsToMouse(*b, mx, my);
  InitCoordsToMouse(*this, mx, my);
  // The pictures are not recorded above. A subclass that moves them with MoveGrafics has to call
  // SetGraficsHandles from this hook.
  SetExtraHandles(mx, my);
  MoveSetHandles = 0;
  return 1;
}

void T_ventanaSimple::MoveExtras(float mx, float my) {
  MoveContentText(*this, MyText);
  MoveButtons(mx, my);
}

void T_ventanaSimple::MoveText(const std::shared_ptr<T_TextBox>& box, float dx, float dy) {
  if (!box) return;
  const float hx = My_Imagen ? My_Imagen->handle_x : 0.0f, hy = My_Imagen ? My_Imagen->handle_y : 0.0f;
  box->NewCoords(dx + X - hx, dy + y - hy);
}

void T_ventanaSimple::MoveButtons(float mx, float my) {
  for (const auto& b : MyButtons) {
    if (!b) continue;
    b->NewCoords(mx, my);
    // The label has no grab offset of its own, so it is placed from the button's new position and
    // handle.
    if (b->MyContentText) CentreOn(*b->MyContentText, *b, b->X, b->y);
  }
}

void T_ventanaSimple::MoveGrafics(float mx, float my) {
  for (const auto& g : ContentGraphic)
    if (g) g->NewCoords(mx, my);
}

void T_ventanaSimple::MoveContentText(const T_Objeto& obj, const std::shared_ptr<T_TextBox>& box) {
  if (box) CentreOn(*box, obj, X, y);
}

void T_ventanaSimple::SetGraficsHandles(float mx, float my) {
  for (const auto& g : ContentGraphic)
    if (g) InitCoordsToMouse(*g, mx, my);
}

// The mouse position is ignored: the title follows the window's X and y, which must be updated
// first.
void T_ventanaSimple::SetTitleTextHandle(float, float) { MoveText(MyText_Title, V_Title_TextHandle_X, V_Title_TextHandle_Y); }

void T_ventanaSimple::SetMyTextHandle(float, float) { MoveText(MyText, V_Content_TextHandle_X, V_Content_TextHandle_Y); }

void T_ventanaSimple::DeleteMe() {
  if (closed_) return;
  // Set before anything is deleted, so a piece or hook that closes the window again returns at
  // once.
  closed_ = true;
  const auto keep = shared_from_this();  // a button's weak reference may be all that is left
  // Read before the removal below, which would make it false. The pieces are deleted either way;
  // only the hook depends on it.
  const bool onScreen = Lista_Objetos.Contains(this);
  if (MyText) MyText->DeleteMe();
  if (MyText_Title) MyText_Title->DeleteMe();
  for (const auto& g : ContentGraphic)
    if (g) g->DeleteMe();
  for (const auto& b : MyButtons)
    if (b) b->DeleteMe();
  for (const auto& t : AllTiles()) t->DeleteMe();
  // After a screen change emptied the list the window belongs to no screen: its hook stays quiet.
  if (onScreen) deleteMe_Extra();
  Lista_Objetos.Remove(this);
}

void T_ventanaSimple::Update_Me() { CheckMouseClick(); }

// Each granted press takes the grab anew: a release off the picture never reaches WhenReleased.
void T_ventanaSimple::whenclicked() { MoveSetHandles = 1; }

void T_ventanaSimple::WhenPressed() {
  if (MoveAble == 1) MoveMe();
}

void T_ventanaSimple::WhenReleased() { MoveSetHandles = 1; }

void ModuleInit_VentanaSimple() { ModuleInit_Objetos(); }

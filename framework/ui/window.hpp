#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/button.hpp"
#include "framework/core/objeto.hpp"

class T_TextBox;

// One tile of a window's frame. Tiles take no clicks.
class T_Ventana_BorderObj : public T_Objeto {
 public:
  float MyWidth = 0.0f;
  float MyHeight = 0.0f;

  static std::shared_ptr<T_Ventana_BorderObj> Createme(float x, float y, const std::string& path);
  virtual void GetMyDimensions();
  void Update_Me() override {}
};

// The toolkit's window: a coloured rectangle in a tiled frame holding, top down, a title, a row of
// pictures, a word-wrapped text and a row of buttons. It fits its height to its contents, can be
// dragged with all its pieces, and deletes them all when it closes. Every piece is an ordinary
// element of the draw list after the window, so it is drawn over the background.
class T_ventanaSimple : public T_Dragable_obj {
 public:
  float MyWidth = 0.0f;
  float MyHeight = 0.0f;
  int ResizeAble = 0;
  int MoveAble = 1;
  plat::Image MyBackGround;
  int MoveSetHandles = 1;  // 1: the next drag step records the grab offsets first
  std::shared_ptr<T_TextBox> MyText;
  std::shared_ptr<T_TextBox> MyText_Title;
  float MarginContent = 10.0f;
  int LinesOfText = 0;
  float V_Content_TextHandle_X = 0.0f, V_Content_TextHandle_Y = 0.0f;
  float V_Title_TextHandle_X = 0.0f, V_Title_TextHandle_Y = 0.0f;
  std::vector<std::shared_ptr<T_Objeto>> ContentGraphic;
  std::vector<std::shared_ptr<T_Boton>> MyButtons;
  std::string Path_CornerImage;
  std::string Path_LeftBorderImage, Path_RightBorderImage;
  std::string Path_TopBorderImage, Path_BottomBorderImage;
  std::vector<std::shared_ptr<T_Ventana_BorderObj>> LeftColumn, RightColumn;
  std::vector<std::shared_ptr<T_Ventana_BorderObj>> TopRow, BottomRow;
  std::shared_ptr<T_Ventana_BorderObj> Top_RightCorner, Top_LeftCorner, Bottom_LeftCorner, Bottom_RightCorner;

  static std::shared_ptr<T_ventanaSimple> CreateMeVentanaSimple(float x, float y, float w, float h);
  virtual float Get_MyText_Height();
  virtual float Get_MyText_TitleHeight();
  // Sets MyHeight from the contents, places every piece and rebuilds the background. Returns the
  // position just below the button row, from the top edge.
  virtual float Height_To_Contents(float gapButtons, float gapTitle, float gapGraphics, float spacingGraphics,
                                   float spacingButtons);
  virtual void InitSkin(int r, int g, int b);
  virtual void SetupMyText();
  virtual void Add_MyButtons(const std::shared_ptr<T_Boton>& button);
  virtual void Add_ContentGraphic_root(const std::string& path);
  // A horizontal row centred on the window, neighbours spacing + 10 apart.
  virtual void CenterObjects(const std::vector<T_Objeto*>& objects, float spacing);
  virtual void SetMyText_Content(const std::string& text, const std::shared_ptr<T_TextBox>& box);
  virtual void InitMyAppearance();
  virtual void LoadImagePaths();
  virtual void InitBackground();
  virtual void ResizeMe() {}
  virtual void MoveMe();
  virtual void MoveExtras(float mx, float my);
  virtual void MoveText(const std::shared_ptr<T_TextBox>& box, float dx, float dy);
  virtual void MoveButtons(float mx, float my);
  virtual void MoveGrafics(float mx, float my);
  virtual void MoveContentText(const T_Objeto& obj, const std::shared_ptr<T_TextBox>& box);
  virtual int SetPiecesHandles(float mx, float my);
  virtual void SetExtraHandles(float, float) {}
  virtual void SetGraficsHandles(float mx, float my);
  virtual void SetTitleTextHandle(float mx, float my);
  virtual void SetMyTextHandle(float mx, float my);
  virtual void deleteMe_Extra() {}

  // Closing. Runs once: a second close, or a close after a screen change emptied the draw list,
  // does nothing, so no close hook acts twice or on another screen.
  void DeleteMe() override;
  void Update_Me() override;
  void whenclicked() override;
  void WhenPressed() override;
  void WhenReleased() override;

  bool Closed() const { return closed_; }

 protected:
  // Every frame tile, in the order they were made.
  std::vector<std::shared_ptr<T_Ventana_BorderObj>> AllTiles() const;

 private:
  bool closed_ = false;
};

void ModuleInit_VentanaSimple();

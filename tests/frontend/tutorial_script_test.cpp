#include "frontend/tutorial_script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "framework/core/setup.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/window.hpp"
#include "framework/ui/word_wrap.hpp"
#include "gameplay/envy_icon.hpp"
#include "gameplay/face.hpp"
#include "gameplay/event_invention.hpp"
#include "gameplay/objectives.hpp"
#include "support/recording_state.hpp"
#include "support/text_span.hpp"
#include "tutorial_fixture.hpp"

namespace {

// Picks out each object that is a T_Ventana_Default or derives from it, in list order. Picture
// windows match the cast too, so a step with a picture counts as two, and callers that take
// element 0 rely on the text window having been added first.
std::vector<std::shared_ptr<T_Ventana_Default>> Windows() {
  std::vector<std::shared_ptr<T_Ventana_Default>> out;
  for (const auto& o : Lista_Objetos.Snapshot())
    if (auto w = std::dynamic_pointer_cast<T_Ventana_Default>(o)) out.push_back(w);
  return out;
}

// --- where the arrow labels stand, as the player sees them ---

struct Area {
  // Left, top, right and bottom in screen pixels, with y growing downwards.
  float l, t, r, b;
  // The comparisons are strict, so areas that merely share an edge do not overlap.
  bool Overlaps(const Area& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
  // Distance from a point to the nearest edge or corner, and 0 inside. For the area 10 10 20 20
  // and the point (23, 24), the overshoots are 3 and 4, which gives 5.
  float DistanceTo(float x, float yy) const {
    return std::hypot(std::max({l - x, 0.0f, x - r}), std::max({t - yy, 0.0f, yy - b}));
  }
};

std::string Describe(const Area& a) {
  char s[64];
  std::snprintf(s, sizeof s, " (%.0f %.0f %.0f %.0f)", a.l, a.t, a.r, a.b);
  return s;
}

// The rows of a glyph's cell where its rim is at least half opaque: what the eye sees of it.
// Remembered per font and glyph, since every check reads the same few glyphs many times.
using InkCache = std::map<std::pair<const TBMFont*, int>, std::pair<int, int>>;
std::pair<int, int> InkRows(const TBMFont& font, int g, InkCache& cache) {
  // The entry goes in as {0, 0} before anything is measured, so a glyph whose page has no image
  // stays at {0, 0}, which TextArea reads as no ink.
  const auto [it, fresh] = cache.try_emplace({&font, g}, 0, 0);
  const auto p = static_cast<std::size_t>(font.Page[g]);
  if (!fresh || p >= font.Image.size() || !font.Image[p]) return it->second;
  // Starting from an inverted range lets a glyph without a single opaque pixel end with bottom <=
  // top, the same no-ink sign.
  int top = font.Height[g], bottom = 0;
  for (int r = 0; r < font.Height[g]; ++r)
    for (int c = 0; c < font.Width[g]; ++c)
      if ((plat::ReadPixel(font.Image[p]->pixmap, font.X[g] + c, font.Y[g] + r) >> 24) >= 128) {
        top = std::min(top, r);
        // The bottom is one past the last inked row, so bottom minus top is the height of the ink.
        bottom = std::max(bottom, r + 1);
      }
  it->second = {top, bottom};
  return it->second;
}

// Where a one-line text puts ink: its advance across, and its glyphs' visible rows down.
Area TextArea(const T_TextBox& t, InkCache& cache) {
  auto& font = *t.MyEstilo;
  const TextSpan across = SpanOf(t);
  // Inverted extremes that the first inked glyph replaces. If no glyph has ink, the top stays far
  // below the bottom, and Overlaps is false for such an area.
  float ink_top = 1e9f, ink_bottom = -1e9f;
  for (const char ch : t.MyTexto) {
    // Accented letters can have negative char values. The cast turns them into codes from 128 to
    // 255 before the font lookup.
    const int g = font.FindChar(static_cast<unsigned char>(ch));
    if (g < 0 || font.SkipChars.find(ch) != std::string::npos) continue;
    const auto [top, bottom] = InkRows(font, g, cache);
    if (bottom <= top) continue;
    const float y0 = static_cast<float>(TBMFont::SignedShort(font.YOffset[g]));
    ink_top = std::min(ink_top, y0 + static_cast<float>(top));
    ink_bottom = std::max(ink_bottom, y0 + static_cast<float>(bottom));
  }
  // The label's own offset is taken off y before the ink rows, scaled by the text's size, are
  // added.
  const float y0 = t.y - t.YcoordOffset;
  return {across.left, y0 + ink_top * t.Escala, across.right, y0 + ink_bottom * t.Escala};
}

// The gap between a label and what an arrow covers while it slides: its head (a triangle 26 wide
// over the first 22 pixels) and its 11-pixel shaft, anywhere out to its distance; from the given
// length along it, counted from the tip.
float GapToArrow(const Area& label, const T_Help_Arrow& a, float from = 0.0f) {
  const float reach = static_cast<float>(plat::ImageWidth(a.My_Imagen)) + a.DistanceMovement;
  const float rad = a.Angulo * 3.14159265f / 180.0f;
  float gap = 1e9f;
  for (float s = from; s <= reach; s += 1.0f) {
    const float half = s < 22.0f ? 13.0f * s / 22.0f : (s < 22.0f + a.DistanceMovement ? 13.0f : 5.5f);
    gap = std::min(gap, label.DistanceTo(a.Orig_x + std::cos(rad) * s, a.Orig_y + std::sin(rad) * s) - half);
  }
  return gap;
}

// Whether a label stands on the row its arrow points at: level with the arrow's tip, close beside it.
bool OnTheRowOf(const Area& label, const T_Help_Arrow& a) {
  // Level means that the label's ink, widened by 4 pixels above and below, includes the tip's y.
  const bool level = label.t <= a.Orig_y + 4 && label.b >= a.Orig_y - 4;
  // The nearer of the label's two sides counts, so it may stand left or right of the tip, up to 70
  // pixels away.
  return level && std::min(std::abs(label.l - a.Orig_x), std::abs(label.r - a.Orig_x)) <= 70;
}

// Every label of the step on screen belongs to its own arrow: beside it, nearer to it than to any
// other, or on the row it points at; and it is clear of every arrow, every other text and every
// window (a window's frame reaches 14 beyond its edge).
void ExpectLabelsBesideTheirArrows() {
  InkCache ink;
  std::vector<std::shared_ptr<T_Help_Arrow>> arrows;
  std::vector<std::shared_ptr<T_TextBox>> texts;
  std::vector<Area> windows;
  for (const auto& o : Lista_Objetos.Snapshot()) {
    if (auto a = std::dynamic_pointer_cast<T_Help_Arrow>(o)) {
      arrows.push_back(a);
    } else if (auto w = std::dynamic_pointer_cast<T_ventanaSimple>(o)) {
      const float hw = w->MyWidth / 2 + 14, hh = w->MyHeight / 2 + 14;
      windows.push_back({w->X - hw, w->y - hh, w->X + hw, w->y + hh});
    } else if (auto t = std::dynamic_pointer_cast<T_TextBox>(o); t && t->HasAppearance && !t->MyTexto.empty()) {
      texts.push_back(t);
    }
  }
  for (const auto& a : arrows) {
    if (!a->HelpText) continue;
    const Area label = TextArea(*a->HelpText, ink);
    SCOPED_TRACE("the label " + a->HelpText->MyTexto + Describe(label));
    const float own = GapToArrow(label, *a);
    EXPECT_GE(own, 2.0f) << "its own arrow runs over it";
    bool nearest = own <= 26.0f;  // about a line of text away
    for (const auto& other : arrows) {
      if (other == a) continue;
      EXPECT_GE(GapToArrow(label, *other), 2.0f) << "another arrow runs over it";
      nearest = nearest && GapToArrow(label, *other) > own + 2.0f;
      EXPECT_FALSE(OnTheRowOf(label, *other)) << "on the row of another arrow";
    }
    EXPECT_TRUE(nearest || OnTheRowOf(label, *a)) << "away from its arrow, " << own << " from it";
    for (const auto& t : texts) {
      if (t == a->HelpText) continue;
      const Area area = TextArea(*t, ink), grown{area.l - 2, area.t - 2, area.r + 2, area.b + 2};
      EXPECT_FALSE(label.Overlaps(grown)) << "covers " << t->MyTexto << Describe(label) << Describe(area);
    }
    for (const auto& w : windows) EXPECT_FALSE(label.Overlaps(w)) << "covers a window";
    EXPECT_GE(label.l, 0.0f);
    EXPECT_LE(label.r, 800.0f);
  }
}

// --- what each arrow points at, as the player sees it ---

Area Union(const Area& a, const Area& b) {
  return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

// A picture's area: the game draws its pictures centred on their position.
Area ImageArea(const T_Objeto& o) {
  const float hw = static_cast<float>(plat::ImageWidth(o.My_Imagen)) * o.Escala / 2;
  const float hh = static_cast<float>(plat::ImageHeight(o.My_Imagen)) * o.Escala / 2;
  return {o.X - hw, o.y - hh, o.X + hw, o.y + hh};
}

std::shared_ptr<T_GameState_GamePlayCnfg> ConfigScreen() {
  return std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState());
}

// The construction zone's first slot: the piece in it, or the room the first piece clicked in takes.
Area FirstSlot() {
  if (const auto piece = Lista_PiezasInvento.First()) return ImageArea(*piece);
  Area room = ImageArea(*Current_Mercado->MisPiezas.First());
  const float dx = 40.0f - (room.l + room.r) / 2, dy = 500.0f - (room.t + room.b) / 2;
  return {room.l + dx, room.t + dy, room.r + dx, room.b + dy};
}

// What a step's arrow names on the screen: by its label, or by the step for the arrows without one.
std::optional<Area> NamedThing(int step, const std::string& label, float tip_x, float tip_y, InkCache& ink) {
  const auto is = [&](const char* key) { return !label.empty() && label == GetLocaleText(key, ""); };
  const auto text = [&](const std::shared_ptr<T_TextBox>& t) { return TextArea(*t, ink); };
  const auto& m = Current_Mercado;
  if (is("Maximumhappiness")) return text(Lista_Personas.First()->Textbox_MaxFelicidad);
  if (is("MarketMoney")) return text(m->Texto_MarketMoney);
  if (is("YourMoney")) return text(m->Texto_PlayerMoney);
  if (is("Pieces")) return ImageArea(*m->MisPiezas.First());
  if (is("Price")) return text(m->Arr_TextosPrecio[0]);
  if (is("Stocknumber")) return text(m->Arr_TextoInventario[0]);
  // Any row's button is the button: the one nearest the tip.
  const auto nearest = [&](const auto& buttons) {
    std::optional<Area> best;
    for (const auto& b : buttons)
      if (b && (!best || ImageArea(*b).DistanceTo(tip_x, tip_y) < best->DistanceTo(tip_x, tip_y))) best = ImageArea(*b);
    return best;
  };
  if (is("BuyButton")) return nearest(m->Arr_BotonesBuyPieza);
  if (is("SellButton")) return nearest(m->Att_BotonesSellPieza);
  if (is("ConstructionZone")) return FirstSlot();
  if (is("Envy")) return ImageArea(*Lista_Personas.First()->Lista_HR_Iconos.First());
  if (is("Market")) {
    Area column = text(m->Arr_TextoInventario[0]);
    m->MisPiezas.ForEach([&](const std::shared_ptr<T_Pieza>& p) { column = Union(column, ImageArea(*p)); });
    for (std::size_t k = 0; k < m->Arr_TextosPrecio.size() && m->Arr_TextosPrecio[k]; ++k)
      column = Union(Union(column, text(m->Arr_TextoInventario[k])), text(m->Arr_TextosPrecio[k]));
    return column;
  }
  if (is("Keys")) {
    std::optional<Area> top;
    for (const auto& b : Arr_KeyButtons)
      if (b && (!top || ImageArea(*b).t < top->t)) top = ImageArea(*b);
    return top;
  }
  if (step == 40) {
    const auto c = ConfigScreen();
    return Union(text(c->TextBox_Dificultad), text(c->TextBox_Dificultad_numb));
  }
  const auto& e = *Current_PantallaEndLevel;
  const std::map<int, std::shared_ptr<T_TextBox>> boxes = {
      {20, e.Textbox_StatsTitle},          {21, e.Textbox_PiezasCompradas},
      {22, e.Textbox_PiezasVendidas},      {23, e.Textbox_DineroGastado},
      {24, e.Textbox_DineroGanado},        {25, e.Textbox_NecesidadesenTotal},
      {26, e.Textbox_MatchesEntotal},      {27, e.Textbox_MatchesqueSuperaronelMaximo},
      {28, e.Textbox_PiezasUsadasenTotal}, {29, e.Textbox_PuntosPenalizadosenTotal},
      {30, e.Textbox_BonusesTitle},        {31, e.Textbox_EficienciaSatisfaccion},
      {32, e.TextBox_DiplomacyBonus},      {33, e.TextBox_MerchantBonus},
      {34, e.TextBox_BonusTotal},          {35, e.TextBox_ScoreplusBonus},
      {36, e.TexTBox_ActualCategory}};
  if (const auto it = boxes.find(step); it != boxes.end()) return text(it->second);
  return std::nullopt;
}

// Every arrow of the step rests its tip on the thing its step names; the whole arrow stays on the
// screen as it slides, its shaft stays off what it names, and it runs over no other text, across no
// face and under no window. What the end-of-level screen darkens is only its background.
void ExpectArrowsOnWhatTheyName(int step) {
  InkCache ink;
  std::vector<Area> texts, faces, windows;
  std::vector<std::shared_ptr<T_Help_Arrow>> arrows;
  std::vector<const T_TextBox*> labels;
  const auto all = Lista_Objetos.Snapshot();
  for (const auto& o : all) {
    if (auto a = std::dynamic_pointer_cast<T_Help_Arrow>(o)) {
      arrows.push_back(a);
      labels.push_back(a->HelpText.get());
    }
  }
  const auto background = std::find(all.begin(), all.end(), Current_PantallaEndLevel);
  for (auto it = background == all.end() ? all.begin() : background; it != all.end(); ++it) {
    const auto& o = *it;
    if (auto w = std::dynamic_pointer_cast<T_ventanaSimple>(o)) {
      const float hw = w->MyWidth / 2 + 14, hh = w->MyHeight / 2 + 14;
      windows.push_back({w->X - hw, w->y - hh, w->X + hw, w->y + hh});
    } else if (std::dynamic_pointer_cast<T_CaraParte>(o) && o->My_Imagen && o->AlphaTransp > 0.0f) {
      faces.push_back(ImageArea(*o));
    } else if (auto t = std::dynamic_pointer_cast<T_TextBox>(o);
               t && t->HasAppearance && !t->MyTexto.empty() && t->AlphaTransp > 0.0f &&
               std::find(labels.begin(), labels.end(), t.get()) == labels.end()) {
      texts.push_back(TextArea(*t, ink));
    }
  }
  for (const auto& a : arrows) {
    const std::string label = a->HelpText ? a->HelpText->MyTexto : "";
    SCOPED_TRACE("the arrow " + label + " at " + std::to_string(a->Orig_x) + ", " + std::to_string(a->Orig_y));
    const auto named = NamedThing(step, label, a->Orig_x, a->Orig_y, ink);
    ASSERT_TRUE(named) << "names nothing on this screen";
    EXPECT_LE(named->DistanceTo(a->Orig_x, a->Orig_y), 4.0f) << "its tip misses" << Describe(*named);
    EXPECT_GE(GapToArrow(*named, *a, 22.0f), 0.0f) << "it lies across what it names" << Describe(*named);
    const float reach = static_cast<float>(plat::ImageWidth(a->My_Imagen)) + a->DistanceMovement;
    const float rad = a->Angulo * 3.14159265f / 180.0f;
    const float far_x = a->Orig_x + std::cos(rad) * reach, far_y = a->Orig_y + std::sin(rad) * reach;
    EXPECT_TRUE(far_x >= 0 && far_x <= 800 && far_y >= 0 && far_y <= 600) << "it slides off the screen";
    for (const auto& t : texts) {
      if (t.Overlaps(*named)) continue;  // a part of what it names
      EXPECT_GE(GapToArrow(t, *a), 1.0f) << "it runs over a text" << Describe(t);
    }
    // A face's picture has a margin round the face: the arrow's middle line stays out of it.
    for (const auto& f : faces) {
      const Area inner{f.l + 3, f.t + 3, f.r - 3, f.b - 3};
      for (float s = 0.0f; s <= reach; s += 1.0f)
        if (inner.DistanceTo(a->Orig_x + std::cos(rad) * s, a->Orig_y + std::sin(rad) * s) <= 0.0f) {
          ADD_FAILURE() << "it runs across a face" << Describe(f);
          break;
        }
    }
    for (const auto& w : windows) EXPECT_GE(GapToArrow(w, *a), 0.0f) << "it runs under a window" << Describe(w);
  }
}

TEST_F(TutorialScriptTest, AcceptingLoadsTheFortySixStepsAndShowsTheFirst) {
  Accept();
  ASSERT_TRUE(T_Tutorial::Me);
  const auto& steps = T_Tutorial::Me->List_TutorialSteps;
  ASSERT_EQ(steps.Count(), 46);
  // Checks the order as well as the count: index 0 must hold step 1's title and index 45 that of
  // step 46.
  for (int i = 0; i < 46; ++i) EXPECT_EQ(steps.ValueAtIndex(i)->StepTitle, "Tut_step_" + std::to_string(i + 1) + "_Title");
  EXPECT_TRUE(std::dynamic_pointer_cast<T_Tutorial_Step_1>(steps.First()));
  EXPECT_TRUE(std::dynamic_pointer_cast<T_Tutorial_Step_46>(steps.Last()));
  EXPECT_EQ(Index(), 0);
  // Accept set this flag to 1 to get the offer. Answering it must clear the flag again.
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
  EXPECT_TRUE(OnScreen<T_Ventana_YesNo_Check>().empty());

  const auto windows = OnScreen<T_Ventana_TutorialStep_continue>();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->X, 534.0f);
  EXPECT_EQ(windows[0]->y, 300.0f);
  EXPECT_EQ(windows[0]->MyWidth, 400.0f);

  const auto& browser = T_Global_Objects::Me->Tut_step_scroller;
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->X, 700.0f);
  EXPECT_EQ(browser->y, 550.0f);
  // The browser shows the index and not the step number, so it reads 0 at step 1.
  EXPECT_EQ(browser->Number_Actual->MyTexto, "0");
  EXPECT_EQ(browser->Number_Total->MyTexto, "/46");
  EXPECT_NE(std::find(printed.begin(), printed.end(), "tut loader creado"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "T_Tutorial_Loader: start step del child cargado"),
            printed.end());
}

TEST_F(TutorialScriptTest, OnlyTheWaitingStepsRefuseTheForwardArrow) {
  Accept();
  ASSERT_TRUE(T_Tutorial::Me);
  for (int n = 1; n <= 46; ++n) {
    // These six steps are left by something the player does in the game, or by a change of screen,
    // and not by the browser's arrow.
    const bool waits = n == 17 || n == 18 || n == 19 || n == 37 || n == 38 || n == 42;
    EXPECT_EQ(T_Tutorial::Me->List_TutorialSteps.ValueAtIndex(n - 1)->Allow_Forward_scroll, waits ? 0 : 1) << n;
  }
}

TEST_F(TutorialScriptTest, StepThreePointsAtBothMoneysFromTheirEndsWithLeftLabels) {
  Accept();
  Show(3);
  const auto arrows = OnScreen<T_Help_Arrow>();
  ASSERT_EQ(arrows.size(), 2u);
  const auto& market = *Current_Mercado->Texto_MarketMoney;
  const auto& player = *Current_Mercado->Texto_PlayerMoney;
  // Both come from the right, just past the end of the number, whatever its width.
  EXPECT_FLOAT_EQ(arrows[0]->Orig_x, SpanOf(market).right + 3);
  EXPECT_EQ(arrows[0]->Orig_y, market.y + 2);
  EXPECT_FLOAT_EQ(arrows[1]->Orig_x, SpanOf(player).right + 3);
  EXPECT_EQ(arrows[1]->Orig_y, player.y);
  for (const auto& a : arrows) {
    EXPECT_EQ(a->Angulo, 0.0f);
    EXPECT_EQ(a->DistanceMovement, 30.0f);
    ASSERT_TRUE(a->HelpText);
    EXPECT_EQ(a->HelpText->MyAlignment, -1);
  }
  EXPECT_EQ(arrows[0]->HelpText->MyTexto, GetLocaleText("MarketMoney", ""));
  EXPECT_EQ(arrows[1]->HelpText->MyTexto, GetLocaleText("YourMoney", ""));
}

// The board's numbers as wide as a long game makes them.
void WidenTheBoardNumbers() {
  Current_Mercado->Texto_PlayerMoney->MyTexto = "-1234";
  Current_Mercado->Texto_MarketMoney->MyTexto = "1234";
  for (std::size_t k = 0; k < Current_Mercado->Arr_TextosPrecio.size() && Current_Mercado->Arr_TextosPrecio[k]; ++k) {
    Current_Mercado->Arr_TextosPrecio[k]->MyTexto = "26";
    Current_Mercado->Arr_TextoInventario[k]->MyTexto = "99";
  }
  Lista_Personas.ForEach([](const std::shared_ptr<T_Persona>& p) {
    p->Textbox_PuntosFelicidad->MyTexto = "13";
    p->Textbox_MaxFelicidad->MyTexto = "/26";
  });
}

// The step on screen as the player sees it, saved as the name and NN ("_es" in Spanish), with every
// label beside its arrow and every arrow on what it names.
void ShootLabelledStep(int n, const std::string& lang, const char* name_start = "tutorial_step_") {
  testenv::RunSteps(2);
  DrawFrame();
  char name[40];
  std::snprintf(name, sizeof name, "%s%02d%s", name_start, n, lang == "en" ? "" : "_es");
  testenv::Screenshot(name);
  ExpectLabelsBesideTheirArrows();
  ExpectArrowsOnWhatTheyName(n);
}

// The labelled steps of the level, in one language each, on the smallest board and on the largest
// the configuration builds: seven kinds, whose market column reaches down to the construction zone.
struct LabelsBoard {
  const char* lang;
  int pieces, people;
};

class TutorialLabelsTest : public TutorialScriptTest, public ::testing::WithParamInterface<LabelsBoard> {};

TEST_P(TutorialLabelsTest, TheLabelsOfTheLevelStandBesideTheirArrows) {
  const auto [lang, pieces, people] = GetParam();
  T_profile::Me->Player_Score = 123456;
  AcceptIn(lang, 1, pieces, people);  // with envy, so that step 45 has its icon
  ASSERT_TRUE(T_Tutorial::Me);
  ASSERT_EQ(Current_Mercado->MisPiezas.Count(), pieces);
  WidenTheBoardNumbers();
  const std::string shot = "tutorial_step" + std::string(pieces == 3 ? "" : "_" + std::to_string(pieces) + "kinds") + "_";
  for (const int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 45}) {
    SCOPED_TRACE("step " + std::to_string(n));
    Show(n);
    ShootLabelledStep(n, lang, shot.c_str());
  }
  SetLocale("en");
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargestBoard, TutorialLabelsTest,
                         ::testing::Values(LabelsBoard{"en", 3, 3}, LabelsBoard{"es", 3, 3}, LabelsBoard{"en", 7, 5},
                                           LabelsBoard{"es", 7, 5}),
                         [](const auto& info) {
                           return std::string(info.param.lang) + "_" + std::to_string(info.param.pieces) + "kinds";
                         });

// Window centre and width, and the picture window, of the steps that are not the default.
TEST_F(TutorialScriptTest, StepWindowsAndPictures) {
  Accept();
  const struct {
    int step;
    float x, y, width;
    int pictures;  // picture windows
    // Centre of the picture window. It is not read when pictures is 0.
    float px, py;
  } cases[] = {
      {16, 534, 300, 400, 1, 147.5f, 300},
      {17, 534, 300, 400, 0, 0, 0},
      {30, 266, 400, 800 / 1.5f, 0, 0, 0},
      {34, 266, 150, 800 / 1.5f, 0, 0, 0},
      {37, 266, 300, 400, 0, 0, 0},
      {39, 266, 300, 400, 1, 600, 150},
      {40, 400, 200, 800, 0, 0, 0},
      {41, 800 - 800 / 3.8f, 300, 400, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Show(c.step);
    const auto windows = Windows();
    const auto pictures = OnScreen<T_Ventana_Nobutton>();
    // Windows() includes the picture window, so step 16 must give 2 and step 17 must give 1. A
    // window left over from the step before would break the count.
    ASSERT_EQ(windows.size(), 1u + static_cast<std::size_t>(c.pictures));
    const auto& w = windows[0];
    EXPECT_FLOAT_EQ(w->X, c.x);
    EXPECT_FLOAT_EQ(w->y, c.y);
    EXPECT_FLOAT_EQ(w->MyWidth, c.width);
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(c.pictures));
    if (c.pictures) {
      EXPECT_FLOAT_EQ(pictures[0]->X, c.px);
      EXPECT_FLOAT_EQ(pictures[0]->y, c.py);
      EXPECT_FLOAT_EQ(pictures[0]->MyWidth, 275.0f);
    }
    if (c.step == 16) {
      testenv::RunSteps(2);
      DrawFrame();
      testenv::Screenshot("tutorial_step_16");
    }
  }
}

TEST_F(TutorialScriptTest, StepSeventeenHasOnlyCloseAndWaitsForTheBuild) {
  Accept();
  Show(17);
  ASSERT_TRUE(OnScreen<T_Ventana_TutorialStep_continue>().empty());
  const auto close = OnScreen<T_Ventana_Close>();
  ASSERT_EQ(close.size(), 1u);
  ASSERT_EQ(close[0]->MyButtons.size(), 1u);

  const auto& browser = T_Global_Objects::Me->Tut_step_scroller;
  // Tried while the window is still open; the index must stay at 16, which is step 17.
  browser->Next_step();
  EXPECT_EQ(Index(), 16) << "forward is refused while the step waits";
  // Closing the window only puts the text away. The tutorial keeps waiting at the same step, so
  // the player can reach the board and build.
  Press(*close[0]->MyButtons[0]);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Index(), 16);

  // Fires the event itself instead of playing up to it. This is the hook that moves index 16 to
  // 17.
  T_InventoConjutno_Evento_SetBuildableON::CreateMe(0)->ActivateEvent();
  EXPECT_EQ(Index(), 17);
  EXPECT_EQ(OnScreen<T_Ventana_Close>().size(), 1u) << "step 18 shows";
  EXPECT_EQ(browser->Number_Actual->MyTexto, "17");
}

// Each hook moves the tutorial only from the one index it waits at.
TEST_F(TutorialScriptTest, AdvanceRules) {
  Accept();
  auto end_screen = std::make_shared<T_PantallaEndLevel>();
  const struct {
    const char* hook;
    // Both are indices, not step numbers. In the first case, Show(17) puts the index at 16 and the
    // build hook must leave it at 17; one index earlier or later, the same hook must change
    // nothing.
    int from, to;
  } cases[] = {
      {"build", 16, 17}, {"build", 15, 15}, {"build", 17, 17}, {"build", 0, 0},
      {"roll-up", 17, 18}, {"roll-up", 16, 16}, {"roll-up", 18, 18}, {"roll-up", 44, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hook) + " at " + std::to_string(c.from));
    Show(c.from + 1);
    if (std::string(c.hook) == "build") T_InventoConjutno_Evento_SetBuildableON::CreateMe(0)->ActivateEvent();
    else end_screen->StartEndLevelTutorial();
    EXPECT_EQ(Index(), c.to);
  }
}

TEST_F(TutorialScriptTest, TheEndLevelStepsHoldItsContinueButtonUntilStepThirtySeven) {
  Accept();
  // The steps act on the button through this global, so it has to be in place before the first of
  // them is shown.
  T_Boton_Terminar_Nivel::Me = T_Boton_Terminar_Nivel::createmeEndLevel(400, 500);
  for (int n = 19; n <= 36; ++n) {
    // Enabled again before each step, so a 0 afterwards proves that this step locked it and not
    // the one before.
    T_Boton_Terminar_Nivel::Me->Usable = 1;
    Show(n);
    EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 0) << n;
  }
  Show(37);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
  // Going back from 37 locks it again, so the screen cannot be left mid-tutorial.
  T_Tutorial::Me->ChangeTutorialStep(0);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 0);
}

TEST_F(TutorialScriptTest, TheConfigurationStepsHoldTheStartButtonUntilStepFortyTwo) {
  Accept();
  Current_BotonEmpezarNivel = T_BotonEmpezarNivel::createEmpezar(400, 500);
  for (int n = 38; n <= 41; ++n) {
    // Reset for the same reason as the end-level button: each step has to do its own locking.
    Current_BotonEmpezarNivel->Usable = 1;
    Show(n);
    EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 0) << n;
  }
  Show(42);
  EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 1);
}

TEST_F(TutorialScriptTest, TheCupWindowLeavesTheHeldButtonLocked) {
  Accept();
  T_Boton_Terminar_Nivel::Me = T_Boton_Terminar_Nivel::createmeEndLevel(400, 500);
  const struct {
    int step;
    int usable_after;
  } cases[] = {{18, 1}, {19, 0}, {25, 0}, {36, 0}, {37, 1}};
  // The steps sit on both sides of the locked range. Deleting the cup window gives the button back
  // at 18 and 37, but must leave it locked at 19, 25 and 36.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Show(c.step);
    const auto cup = T_Ventana_Choose_Objective::createChObj(400, 300);
    T_Boton_Terminar_Nivel::Me->Usable = 0;  // as the cup window's opening left it
    cup->DeleteMe();
    EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, c.usable_after);
  }
}

// Shown where their objects are missing, steps leave their arrows out instead of reading nothing.
TEST_F(TutorialScriptTest, EveryStepShowsWithNoScreenBehindIt) {
  Accept();
  ForgetBoard();
  Lista_Objetos.Clear();
  Current_PantallaEndLevel.reset();
  for (int n = 1; n <= 46; ++n) {
    SCOPED_TRACE(n);
    Show(n);
    EXPECT_TRUE(OnScreen<T_Help_Arrow>().empty());
    EXPECT_EQ(Windows().size(), (n == 16 || n == 39) ? 2u : 1u);
  }
  T_Tutorial::Me->ActiveStep()->DeActivate();
  EXPECT_TRUE(Windows().empty());
}

TEST_F(TutorialScriptTest, StepFortyFivePointsAtTheFirstEnvyIconWhenThereIsOne) {
  Accept();
  Show(45);
  EXPECT_TRUE(OnScreen<T_Help_Arrow>().empty()) << "a level without envy has no icon";
  EXPECT_EQ(Windows().size(), 1u);

  T_Tutorial::Me.reset();
  T_Global_Objects::Me->Tutorial_End();
  Lista_Objetos.Clear();
  ForgetBoard();
  Start(3, 3, 1);
  T_Tutorial_Loader::CreateMe()->Load_Steps();
  T_Tutorial::Me->Active_Step_Index = 44;
  T_Tutorial::Me->StartStep();
  const auto icon = Lista_Personas.First()->Lista_HR_Iconos.First();
  ASSERT_TRUE(icon);
  const auto arrows = OnScreen<T_Help_Arrow>();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0]->Orig_x, icon->X - 12) << "from the left, clear of both faces";
  EXPECT_EQ(arrows[0]->Orig_y, icon->y);
  EXPECT_EQ(arrows[0]->Angulo, 180.0f);
  EXPECT_EQ(arrows[0]->HelpText->MyTexto, GetLocaleText("Envy", ""));
}

TEST_F(TutorialScriptTest, AnUnansweredOfferIsDroppedWithItsLevel) {
  T_profile::Me->byte_Tutorial = 1;
  Start();
  ASSERT_EQ(OnScreen<T_Ventana_YesNo_Check>().size(), 1u);
  // The tutorial object exists as soon as the question is asked, before any answer. That is why
  // leaving the level has to remove it.
  ASSERT_TRUE(T_Tutorial::Me);
  Current_StateManager->GetActiveState()->Previous_State();
  EXPECT_FALSE(T_Tutorial::Me) << "an empty tutorial would fix envy 1 and block the offer";
  Start();
  EXPECT_EQ(OnScreen<T_Ventana_YesNo_Check>().size(), 1u) << "the next level asks again";

  // The same when the level is won.
  Current_StateManager->GetActiveState()->EndState();
  EXPECT_FALSE(T_Tutorial::Me);
}

TEST_F(TutorialScriptTest, AnAnsweredTutorialSurvivesLeavingTheLevel) {
  Accept();
  Show(5);
  Current_StateManager->GetActiveState()->Previous_State();
  ASSERT_TRUE(T_Tutorial::Me);
  EXPECT_EQ(Index(), 4);
  // Accepting had put the flag at 0; leaving the level in the middle of the tutorial sets it to 1
  // again.
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);
}

// Every tutorial text exists in both languages and fits its window: no word longer than the
// wrap could keep whole, and a window that stays below the screen's height.
TEST_F(TutorialScriptTest, EveryTutorialTextExistsInBothLanguagesAndFits) {
  std::vector<std::string> tags = {"Tut_step_16_screnshot_1", "Tut_step_39_screnshot_2", "Matches", "Keys",
                                   "Maximumhappiness", "MarketMoney", "YourMoney", "Market", "Pieces", "Price",
                                   "Stocknumber", "ConstructionZone", "BuyButton", "SellButton", "Envy",
                                   "Title_Tut_Ask", "Cont_Tut_Ask"};
  for (int n = 1; n <= 46; ++n) {
    tags.push_back("Tut_step_" + std::to_string(n) + "_Title");
    tags.push_back("Tut_step_" + std::to_string(n));
  }
  for (const auto& tag : tags) {
    SCOPED_TRACE(tag);
    const std::string en = GetLocaleText(tag, "en"), es = GetLocaleText(tag, "es");
    // A lookup that finds nothing gives a text starting with "@", so only the first character is
    // tested.
    EXPECT_NE(es.rfind("@", 0), 0u) << "missing in Spanish";
    EXPECT_NE(en.rfind("@", 0), 0u) << "missing in English";
    if (tag.rfind("Tut_step_", 0) == 0) {
      EXPECT_NE(en, es) << "the English falls back to the Spanish";
    }
    for (const std::string& text : {en, es}) {
      std::size_t word = 0;
      for (const char ch : text + " ") {
        // Counts the characters since the last space, punctuation included: a run of 16 passes and
        // one of 17 fails.
        if (ch == ' ') word = 0;
        else EXPECT_LE(++word, 16u) << text;
      }
      // Titles and arrow labels are left out. The step texts and the two picture captions, whose
      // tags share the prefix, must wrap to 9 lines at most.
      if (tag.rfind("Tut_step_", 0) == 0 && tag.find("Title") == std::string::npos) {
        const T_WrappedText wrapped = WrapWindowText(text, 45);
        EXPECT_LE(wrapped.Lines, 9) << text;
      }
    }
  }
}

// The windows as the player sees them, in both languages: none grows past the screen.
TEST_F(TutorialScriptTest, EveryStepWindowFitsTheScreenInBothLanguages) {
  Accept();
  for (const char* lang : {"en", "es"}) {
    SetLocale(lang);
    for (int n = 1; n <= 46; ++n) {
      SCOPED_TRACE(std::string(lang) + " step " + std::to_string(n));
      Show(n);
      for (const auto& w : Windows()) {
        EXPECT_LE(w->MyHeight, 600.0f);
        // Picture windows are held only to the screen's height. The line limit applies to the text
        // windows.
        if (dynamic_cast<T_Ventana_Nobutton*>(w.get()) == nullptr) {
          EXPECT_LE(w->LinesOfText, 10);
        }
      }
    }
  }
  SetLocale("en");
}

}  // namespace

namespace {

// Runs the tutorial over the real configuration state, which Arrive creates directly, instead of
// the recording state that the base fixture installs for the end of a level.
class TutorialConfigTest : public TutorialScriptTest {
 protected:
  void SetUp() override {
    TutorialScriptTest::SetUp();
    testenv::MakeTempDataFolder();
    T_profile::Me->MyFile_name = "1";
    T_profile::Me->byte_GoodPersonQuestions = 0;
  }
  void TearDown() override {
    // These globals outlive a test, so they are emptied before the base fixture takes down the
    // rest.
    Arr_KeyButtons = {};
    Current_RelacionesScroller.reset();
    TutorialScriptTest::TearDown();
  }
  // The level before is gone, as its clean-up leaves it.
  static std::shared_ptr<T_GameState_GamePlayCnfg> Arrive() {
    // Without this, windows and arrows of the old level would still be in the list and would be
    // counted as the configuration screen's own.
    Lista_Objetos.Clear();
    ForgetBoard();
    auto s = T_GameState_GamePlayCnfg::createme();
    Current_StateManager->ChangeState(s);
    return s;
  }
};

TEST_F(TutorialConfigTest, TheConfigurationShowsStepThirtyEightAndLocksStart) {
  Accept();
  // Step 37 is the one that waits for this screen: arriving moves the index from 36 to 37, which
  // is step 38.
  Show(37);
  const auto s = Arrive();
  EXPECT_EQ(Index(), 37);
  ASSERT_TRUE(Current_BotonEmpezarNivel);
  EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 0);
  EXPECT_EQ(OnScreen<T_Ventana_TutorialStep_continue>().size(), 1u);
  EXPECT_EQ(T_Global_Objects::Me->Tut_step_scroller->Number_Actual->MyTexto, "37");

}

// Step 39 over the configuration screen, in both languages, with a key to spend, so that the key
// buttons the step talks about are there.
TEST_F(TutorialConfigTest, TheKeysLabelStandsBesideItsArrow) {
  for (const std::string lang : {"en", "es"}) {
    SCOPED_TRACE(lang);
    AcceptIn(lang);
    // The key is granted before Arrive, because the key buttons have to be there when the screen
    // is built.
    T_profile::Me->PLayer_Keys = 1;
    Show(37);
    Arrive();
    Show(39);
    ShootLabelledStep(39, lang);
    // The picture window keeps its title on the screen (its frame may touch the edge).
    for (const auto& w : Windows()) EXPECT_GE(w->y - w->MyHeight / 2, -8.0f);
  }
  SetLocale("en");
}

TEST_F(TutorialConfigTest, ComingBackToTheConfigurationShowsTheCurrentStepAgain) {
  Accept();
  for (int step = 38; step <= 42; ++step) {
    SCOPED_TRACE(step);
    T_Tutorial::Me->Active_Step_Index = step - 1;
    Current_StateManager->ChangeState(std::make_shared<RecordingState>("level"));  // back from a level
    Lista_Objetos.Clear();
    Arrive();
    EXPECT_EQ(Index(), step - 1);
    EXPECT_EQ(Windows().size(), step == 39 ? 2u : 1u);
    // Shown while the screen is being made, the difficulty step still finds its number.
    EXPECT_EQ(OnScreen<T_Help_Arrow>().size(), step == 40 ? 1u : 0u) << "the difficulty arrow, and no key to point at";
    EXPECT_EQ(Current_BotonEmpezarNivel->Usable, step == 42 ? 1 : 0);
  }
}

TEST_F(TutorialConfigTest, StartingFromStepFortyTwoShowsStepFortyThreeWithEnvyOne) {
  Accept();
  // With the remembered envy at 0, the 1 expected below has to come from the tutorial and not from
  // the profile.
  T_profile::Me->int_Last_Envidia = 0;
  T_Tutorial::Me->Active_Step_Index = 41;
  const auto s = Arrive();
  // Asserted first, because a press on a locked button would make the checks below fail for
  // another reason.
  ASSERT_EQ(Current_BotonEmpezarNivel->Usable, 1);
  Press(*s->Boton_EmpezarNivel);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlay>(Current_StateManager->GetActiveState()));
  ASSERT_TRUE(Current_Nivel);
  EXPECT_EQ(Current_Nivel->RankingPorPersona, 1);
  // Pressing start is what step 42 waits for: the index goes from 41 to 42, and step 43 shows in
  // the new level.
  EXPECT_EQ(Index(), 42);
  EXPECT_EQ(OnScreen<T_Ventana_TutorialStep_continue>().size(), 1u);
  Show(45);
  EXPECT_EQ(OnScreen<T_Help_Arrow>().size(), 1u) << "envy 1 gives the first person an icon";
}

}  // namespace

namespace {

// The whole tutorial as a player meets it, through the real screens: the level where it is
// accepted, its end-of-level screen, the configuration screen and the next level. Every step is
// shot as "tutorial_NN" ("_es" in Spanish).
class TutorialWalkTest : public TutorialConfigTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Shoot(int n) {
    T_Global_Objects::Me->Tut_step_scroller->Update_StepActual();
    ShootLabelledStep(n, lang, "tutorial_");
  }
  std::string lang;
};

TEST_P(TutorialWalkTest, EveryStepOnItsOwnScreen) {
  lang = GetParam();
  T_profile::Me->Player_Score = 123456;
  T_profile::Me->NextObjective = 1000000;  // no cup window over the end of the level
  T_profile::Me->PLayer_Keys = 1;          // the key buttons step 39 talks about
  AcceptIn(lang);
  ASSERT_TRUE(T_Tutorial::Me);
  for (int n = 1; n <= 18; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    if (n == 9) Press(*Current_Mercado->MisPiezas.First());  // as step 8 asks: a piece into the zone
    Show(n);
    Shoot(n);
  }
  // The level is won: the end-of-level screen rolls up and shows step 19.
  const auto end = T_PantallaEndLevel::createme(1000);
  for (int i = 0; i < 400 && end->SequenceFinished == 0; ++i) testenv::RunSteps(20);
  ASSERT_EQ(Index(), TutStep::FirstOnEndLevel);
  for (int n = 19; n <= 37; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    if (n > 19) Show(n);
    Shoot(n);
  }
  ASSERT_TRUE(T_Boton_Terminar_Nivel::Me);
  Press(*T_Boton_Terminar_Nivel::Me);
  const auto cnfg = std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState());
  ASSERT_TRUE(cnfg);
  ASSERT_EQ(Index(), TutStep::FirstOnConfig);
  for (int n = 38; n <= 42; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    if (n > 38) Show(n);
    Shoot(n);
  }
  for (const auto& w : OnScreen<T_Ventana_Close>()) w->DeleteMe();
  Press(*cnfg->Boton_EmpezarNivel);
  ASSERT_EQ(Index(), TutStep::FirstOfNextLevel);
  for (int n = 43; n <= 46; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    if (n > 43) Show(n);
    Shoot(n);
  }
  SetLocale("en");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TutorialWalkTest, ::testing::Values("en", "es"));

// A level won on the real screens: the configuration's Start, the offer taken, the level's end as
// its last build brings it, and the end-of-level screen rolling until Continue shows.
class TutorialLevelEndTest : public TutorialConfigTest {
 protected:
  void PlayToContinue(int step) {
    T_profile::Me->byte_Tutorial = 1;
    const auto cfg = Arrive();
    Press(*cfg->Boton_EmpezarNivel);
    ASSERT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlay>(Current_StateManager->GetActiveState()));
    const auto ask = OnScreen<T_Ventana_YesNo_Check>();
    ASSERT_EQ(ask.size(), 1u);
    Press(*ask[0]->MyButtons[0]);
    Show(step);
    T_InventoConjunto_Evento_EndOfLevel::CreateMe()->ActivateEvent();
    for (int t = 0; t < 30000 && !T_Boton_Terminar_Nivel::Me; t += 50) testenv::RunSteps(10);
    ASSERT_TRUE(T_Boton_Terminar_Nivel::Me);
    ASSERT_EQ(Current_PantallaEndLevel->SequenceFinished, 0) << "Continue shows a box before the score";
  }
  static std::shared_ptr<T_GameState> Active() { return Current_StateManager->GetActiveState(); }
};

// Continue pressed as soon as it shows, with the tutorial waiting for the level's end: the score
// still gets the bonuses, and the tutorial's end-of-level steps are shown on this screen, not
// handed to one that is being left (which would strand the tutorial for the rest of the run).
TEST_F(TutorialLevelEndTest, AnEarlyContinueKeepsTheBonusAndTheTutorial) {
  PlayToContinue(18);
  const auto level = Active();
  const int score = T_profile::Me->Player_Score;
  Press(*T_Boton_Terminar_Nivel::Me);
  EXPECT_EQ(Active(), level) << "the screen stays for the tutorial's step 19";
  EXPECT_EQ(Index(), TutStep::FirstOnEndLevel);
  EXPECT_EQ(OnScreen<T_Ventana_TutorialStep_continue>().size(), 1u);
  EXPECT_EQ(T_profile::Me->Player_Score, score + Current_PantallaEndLevel->sumadebonustotal);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 0);

  // Steps 19 to 36 by their Continue buttons; step 37 lets the screen go.
  while (Index() < TutStep::LeavesEndLevel) {
    const auto w = OnScreen<T_Ventana_TutorialStep_continue>();
    ASSERT_EQ(w.size(), 1u) << "step " << Index() + 1;
    Press(*w[0]->MyButtons[0]);
  }
  ASSERT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
  Press(*T_Boton_Terminar_Nivel::Me);
  ASSERT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Active()));
  EXPECT_EQ(Index(), TutStep::FirstOnConfig) << "the configuration shows step 38";
  EXPECT_EQ(Current_BotonEmpezarNivel->Usable, 0);
}

// Without a tutorial step to show, the same early Continue leaves at once.
TEST_F(TutorialLevelEndTest, AnEarlyContinueLeavesWhenNoStepWaits) {
  PlayToContinue(16);
  Press(*T_Boton_Terminar_Nivel::Me);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Active()));
  EXPECT_EQ(Index(), 15);
}

}  // namespace

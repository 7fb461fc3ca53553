/*
 * Runs the market of a level, where the price of a kind is the number of people's needs that ask
 * for it. Items are added first, each bringing its price, stock and two buttons, and the prices
 * are then counted from the people. A click on a button moves money between the player and the
 * level's market and changes the profile's stock, after which the texts are written again. A later
 * price update can be delayed with a timer, which has to be polled.
 */
#include "gameplay/market.hpp"

#include "framework/core/timer.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "gameplay/level.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"

namespace {

// The price, text and button tables have nine places. K only converts the type, so a kind must
// pass this test before it is used as an index.
bool KindOk(int kind) { return kind >= 0 && kind < 9; }
std::size_t K(int kind) { return static_cast<std::size_t>(kind); }

std::shared_ptr<T_Objeto> Icon(const std::string& picture) {
  auto o = std::make_shared<T_Objeto>();
  o->SpriteLoad(picture);
  return o;
}

std::shared_ptr<T_TextBox> Number(float x, float y, int value, int alignment) {
  auto box = T_TextBox_NumeroPrecio::createme(x, y);
  box->MyTexto = std::to_string(value);
  box->MyAlignment = alignment;
  return box;
}

}  // namespace

// --- buttons ---

std::shared_ptr<T_btn_BuyPieza> T_btn_BuyPieza::CreateMe(float x, float y, int kind, const std::string& text,
                                                        const std::string& category, const std::string& picture) {
  auto b = std::make_shared<T_btn_BuyPieza>();
  b->init(x, y, kind, text, category, picture);
  b->SetOnCreationProps(x, y);
  return b;
}

void T_btn_BuyPieza::whenclicked() {
  if (Current_Mercado) Current_Mercado->PiezaComprada(value);
  Gameplay_Sfx("Comprar");
}

std::shared_ptr<T_btn_SellPieza> T_btn_SellPieza::CreateMe(float x, float y, int kind, const std::string& text,
                                                          const std::string& category, const std::string&) {
  // The picture argument is ignored, and every sell button gets the same image.
  auto b = std::make_shared<T_btn_SellPieza>();
  b->init(x, y, kind, text, category, "boton-venta-1.png");
  b->SetOnCreationProps(x, y);
  return b;
}

void T_btn_SellPieza::whenclicked() {
  Gameplay_Sfx("Vender");
  if (Current_Mercado) Current_Mercado->PiezaVendida(value);
}

// --- market ---

std::shared_ptr<T_MercadodePiezas> T_MercadodePiezas::CreateMe() {
  auto m = std::make_shared<T_MercadodePiezas>();
  Current_Mercado = m;
  // The position is set before Init because Init places the money icons and texts from y.
  m->X = 98.0f;
  m->y = 110.0f;
  m->DelayDemandaTimer = T_Timer::CreateMe(1000, 0);
  m->Init();
  m->SetOnCreationProps(98.0f, 110.0f);
  return m;
}

void T_MercadodePiezas::Init() {
  // A starting value only. Calculate_Demanda replaces it for the kinds that have a price text.
  Arr_Precios.fill(111);
  const int money = T_profile::Me ? T_profile::Me->Player_Money : 0;
  const int market = Current_Nivel ? Current_Nivel->MarketMoney : 0;

  const auto player_icon = Icon("icono-playermoney-1.png");
  player_icon->SetOnCreationProps(Pos_X_Dineros, y);
  Texto_PlayerMoney =
      Number(Pos_X_Dineros + static_cast<float>(plat::ImageWidth(player_icon->My_Imagen) / 2) + 7.0f, y, money, -1);

  // The text height is measured at the scale the number is drawn with, then the scale goes back to
  // 1. The market's row is placed that height plus 10 above the player's.
  plat::SetScale(Texto_PlayerMoney->Escala, Texto_PlayerMoney->Escala);
  const float h = Texto_PlayerMoney->MyEstilo ? Texto_PlayerMoney->MyEstilo->TextHeight("10") : 0.0f;
  plat::SetScale(1, 1);
  const auto market_icon = Icon("icono-market-1.png");
  market_icon->SetOnCreationProps(Pos_X_Dineros, y - h - 10.0f);
  Texto_MarketMoney = Number(Pos_X_Dineros + static_cast<float>(plat::ImageWidth(market_icon->My_Imagen) / 2) + 7.0f,
                             market_icon->y, market, -1);
}

void T_MercadodePiezas::AddPieza(const std::shared_ptr<T_Pieza>& item) {
  if (!item) return;
  MisPiezas.AddLast(item);
  // The item is already in the list, so the first one has a count of 1 and sits one space below
  // the market's y. The coordinates it was created with are replaced.
  item->NewCoords(X, y + static_cast<float>(MisPiezas.Count()) * Espacio_entre_slots);
  item->StoreOldProperties();
  const int kind = item->CaracteristicaId;
  if (!KindOk(kind)) return;
  // Texts and buttons belong to the kind, not the item, so a second item of the same kind reuses
  // those of the first.
  if (!Arr_TextosPrecio[K(kind)])
    Arr_TextosPrecio[K(kind)] = Number(item->X + Espacio_entre_numeros + Espacio_entre_boton_Ynumero, item->y, 0, -1);
  createTextosInventario(*item);
  CreateButtons(*item);
}

void T_MercadodePiezas::createTextosInventario(const T_Pieza& item) {
  const int kind = item.CaracteristicaId;
  if (!KindOk(kind) || Arr_TextoInventario[K(kind)]) return;
  const int stock = T_profile::Me ? T_profile::Me->Arr_Inventario[K(kind)] : 0;
  Arr_TextoInventario[K(kind)] =
      Number(item.X - Espacio_entre_numeros - Espacio_entre_boton_Ynumero, item.y, stock, 1);
}

void T_MercadodePiezas::CreateButtons(const T_Pieza& item) {
  const int kind = item.CaracteristicaId;
  if (!KindOk(kind)) return;
  if (!Arr_BotonesBuyPieza[K(kind)])
    Arr_BotonesBuyPieza[K(kind)] =
        T_btn_BuyPieza::CreateMe(item.X + Espacio_entre_numeros, item.y, kind, "", "Buy", "boton-compra-1.png");
  if (!Att_BotonesSellPieza[K(kind)])
    Att_BotonesSellPieza[K(kind)] =
        T_btn_SellPieza::CreateMe(item.X - Espacio_entre_numeros, item.y, kind, "", "Sell", "boton-venta-1.png");
}

// The kind is used as an index unchecked, so callers must have tested it. Both callers do so at
// their start.
void T_MercadodePiezas::ShowMoneyAndStock(int kind) {
  if (Texto_MarketMoney && Current_Nivel) Texto_MarketMoney->MyTexto = std::to_string(Current_Nivel->MarketMoney);
  if (!T_profile::Me) return;
  if (Texto_PlayerMoney) Texto_PlayerMoney->MyTexto = std::to_string(T_profile::Me->Player_Money);
  if (const auto& box = Arr_TextoInventario[K(kind)]) box->MyTexto = std::to_string(T_profile::Me->Arr_Inventario[K(kind)]);
}

// At a price of 3, the market gains 3, the player loses 3 and the stock grows by one. A price of 0
// means nobody needs the kind, and the click does nothing.
void T_MercadodePiezas::PiezaComprada(int kind) {
  if (!KindOk(kind) || !T_profile::Me || !Current_Nivel) return;
  const int p = Arr_Precios[K(kind)];
  if (p == 0) return;
  Current_Nivel->MarketMoney += p;
  T_profile::Me->Player_Money -= p;
  T_profile::Me->AddPieza(kind);
  ShowMoneyAndStock(kind);
  ++Current_Nivel->PiezasCompradas;
  Current_Nivel->DineroGastado += p;
}

// The reverse of a purchase. It needs a piece in stock, a price above 0 and a market that still
// has money; otherwise nothing changes.
void T_MercadodePiezas::PiezaVendida(int kind) {
  if (!KindOk(kind) || !T_profile::Me || !Current_Nivel) return;
  const int p = Arr_Precios[K(kind)];
  if (T_profile::Me->Arr_Inventario[K(kind)] <= 0) return;  // a damaged file's negative stock sells nothing
  if (p == 0) return;
  if (Current_Nivel->MarketMoney <= 0) return;
  Current_Nivel->MarketMoney -= p;
  T_profile::Me->Player_Money += p;
  T_profile::Me->quitarPieza(kind);
  ShowMoneyAndStock(kind);
  ++Current_Nivel->PiezasVendidas;
  Current_Nivel->DineroGanado += p;
}

// Sets the prices to zero, counts the needs and writes the counts back as prices. If one person
// needs kinds 0 and 2 and another needs kind 2, the prices are 1, 0 and 2.
void T_MercadodePiezas::Calculate_Demanda() {
  int last = -1;
  for (int k = 0; k < 9; ++k)
    if (Arr_TextosPrecio[K(k)]) last = k;
  for (int k = 0; k <= last; ++k) {
    Arr_Precios[K(k)] = 0;
    if (Arr_TextosPrecio[K(k)]) Arr_TextosPrecio[K(k)]->MyTexto = "0";
  }
  std::array<int, 9> count{};
  Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
    p->Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& need) {
      if (KindOk(need->CaracteristicaId)) ++count[K(need->CaracteristicaId)];
    });
  });
  for (int k = 0; k < 9; ++k) {
    if (count[K(k)] == 0) continue;
    Arr_Precios[K(k)] = count[K(k)];
    if (Arr_TextosPrecio[K(k)]) Arr_TextosPrecio[K(k)]->MyTexto = std::to_string(count[K(k)]);
  }
}

// The wait is shortened by the speed-up, so 1000 at a factor of 2 becomes 500.
void T_MercadodePiezas::DelayToUpdateDemanda(int t) {
  DelayDemandaTimer->SetFreq(t / Nivel_Speedup());
  DelayDemandaTimer->Activate();
}

void T_MercadodePiezas::CheckDelayDemandaTimer() {
  if (!DelayDemandaTimer->HasTicked()) return;
  Calculate_Demanda();
  // Switched off after one tick, so each delay request leads to a single recount.
  DelayDemandaTimer->DeActivate();
}

void T_MercadodePiezas::SwitchButtonsUnusable() {
  On = 0;
  // Stops at the first kind that lacks a button. This reaches all of them because the level adds
  // its kinds from 0 upwards without gaps.
  for (int k = 0; k < 9 && Arr_BotonesBuyPieza[K(k)] && Att_BotonesSellPieza[K(k)]; ++k) {
    Arr_BotonesBuyPieza[K(k)]->Usable = 0;
    Att_BotonesSellPieza[K(k)]->Usable = 0;
  }
  MisPiezas.ForEach([](const std::shared_ptr<T_Pieza>& item) { item->Ubicacion = kUbicacion_Necesidad; });
}

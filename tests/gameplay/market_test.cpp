/*
 * Trades with the market on a small board of three kinds and checks money, stock, counters and the
 * texts beside them. The price of a kind is the number of outstanding needs for it, written by
 * Calculate_Demanda at once or by DelayToUpdateDemanda after a wait, and PiezaComprada and
 * PiezaVendida use whatever price stands in Arr_Precios. Tests therefore write prices, stock and
 * money directly to set up a case. Profile, level and market are shared globals that each trade
 * changes together.
 */
#include "gameplay/market.hpp"

#include "board_fixture.hpp"
#include "framework/text/text_box.hpp"

namespace {

class MarketTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Create_Nivel(3, 3, 0);
    // A plain pointer into Current_Mercado, which remains the owner. A test that builds another
    // board would have to fetch it again.
    m = Current_Mercado.get();
  }
  static int Stock(int kind) { return T_profile::Me->Arr_Inventario[static_cast<std::size_t>(kind)]; }
  T_MercadodePiezas* m = nullptr;
};

TEST_F(MarketTest, EachRowReadsStockSellItemBuyPrice) {
  for (int k = 0; k < 3; ++k) {
    const float y = 160.0f + 50.0f * static_cast<float>(k);
    // Row k lies at 160 + 50 * k, and from left to right come the stock at 41, sell at 61, buy at
    // 135 and the price at 155.
    const auto K = static_cast<std::size_t>(k);
    EXPECT_EQ(m->Arr_TextoInventario[K]->X, 41.0f);
    EXPECT_EQ(m->Arr_TextoInventario[K]->MyAlignment, 1);
    EXPECT_EQ(m->Att_BotonesSellPieza[K]->X, 61.0f);
    EXPECT_EQ(m->Arr_BotonesBuyPieza[K]->X, 135.0f);
    EXPECT_EQ(m->Arr_TextosPrecio[K]->X, 155.0f);
    EXPECT_EQ(m->Arr_TextosPrecio[K]->y, y);
    EXPECT_EQ(m->Arr_BotonesBuyPieza[K]->value, k);
    EXPECT_EQ(m->Att_BotonesSellPieza[K]->Categoria, "Sell");
    EXPECT_EQ(m->Att_BotonesSellPieza[K]->ImagePath, "boton-venta-1.png");
  }
  // Only three kinds are on the board, so the row after them has no text object and must not be
  // dereferenced.
  EXPECT_FALSE(m->Arr_TextosPrecio[3]);
  EXPECT_EQ(m->Texto_PlayerMoney->y, 110.0f);
  EXPECT_LT(m->Texto_MarketMoney->y, 110.0f);
  EXPECT_EQ(m->Texto_MarketMoney->MyTexto, std::to_string(Current_Nivel->MarketMoney));
}

// Buying needs only a price above 0 and may push the player into debt: 1 - 4 = -3. Selling needs a
// price, a stock above 0 and a market with money above 0, yet the market need not cover the price,
// so 1 - 4 leaves it at -3 as well.
TEST_F(MarketTest, TradesMoveMoneyStockAndCountersOrAreRefused) {
  struct Case {
    const char* what;
    bool buy;
    int price, stock, player, market;
    bool done;
  };
  const Case cases[] = {
      {"buy", true, 4, 5, 10, 20, true},
      {"buy on credit", true, 4, 5, 1, 20, true},
      {"buy at price 0", true, 0, 5, 10, 20, false},
      {"sell", false, 4, 5, 10, 20, true},
      {"sell into a poor market", false, 4, 5, 10, 1, true},
      {"sell with no stock", false, 4, 0, 10, 20, false},
      {"sell a negative stock from a damaged file", false, 4, -3, 10, 20, false},
      {"sell at price 0", false, 0, 5, 10, 20, false},
      {"sell to a broke market", false, 4, 5, 10, 0, false},
      {"sell to an indebted market", false, 4, 5, 10, -3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m->Arr_Precios[1] = c.price;
    T_profile::Me->Arr_Inventario[1] = c.stock;
    T_profile::Me->Player_Money = c.player;
    Current_Nivel->MarketMoney = c.market;
    // The counters run on through all the cases, so each case compares the difference from here
    // and not the total.
    const int bought = Current_Nivel->PiezasCompradas, sold = Current_Nivel->PiezasVendidas;
    const int spent = Current_Nivel->DineroGastado, earned = Current_Nivel->DineroGanado;
    if (c.buy) m->PiezaComprada(1);
    else m->PiezaVendida(1);
    // One sign covers all outcomes: 1 moves money to the market and a piece to the stock, -1 does
    // the reverse, and 0 means nothing may change.
    const int sign = !c.done ? 0 : (c.buy ? 1 : -1);
    EXPECT_EQ(T_profile::Me->Player_Money, c.player - sign * c.price);
    EXPECT_EQ(Current_Nivel->MarketMoney, c.market + sign * c.price);
    EXPECT_EQ(Stock(1), c.stock + sign);
    // The case wrote its numbers straight into the fields, so after a refusal the texts may still
    // show the previous case; they are compared only after a trade.
    if (c.done) {
      EXPECT_EQ(m->Texto_PlayerMoney->MyTexto, std::to_string(T_profile::Me->Player_Money));
      EXPECT_EQ(m->Texto_MarketMoney->MyTexto, std::to_string(Current_Nivel->MarketMoney));
      EXPECT_EQ(m->Arr_TextoInventario[1]->MyTexto, std::to_string(Stock(1)));
    }
    EXPECT_EQ(Current_Nivel->PiezasCompradas - bought, c.done && c.buy ? 1 : 0);
    EXPECT_EQ(Current_Nivel->PiezasVendidas - sold, c.done && !c.buy ? 1 : 0);
    EXPECT_EQ(Current_Nivel->DineroGastado - spent, c.done && c.buy ? c.price : 0);
    EXPECT_EQ(Current_Nivel->DineroGanado - earned, c.done && !c.buy ? c.price : 0);
  }
}

TEST_F(MarketTest, ButtonsSoundAlsoWhenTheTradeIsRefused) {
  // Price 0 refuses both trades, yet each click must still be heard. The stock of 5 is the
  // starting stock.
  m->Arr_Precios[0] = 0;
  ClickOn(*m->Arr_BotonesBuyPieza[0]);
  EXPECT_EQ(LastEffect(), "Comprar.ogg");
  ClickOn(*m->Att_BotonesSellPieza[0]);
  EXPECT_EQ(LastEffect(), "Vender.ogg");
  EXPECT_EQ(Stock(0), 5);

  m->Arr_Precios[2] = 3;
  // With no money at all the purchase still goes through, showing that the button follows the same
  // credit rule as a direct call.
  T_profile::Me->Player_Money = 0;
  ClickOn(*m->Arr_BotonesBuyPieza[2]);
  EXPECT_EQ(Stock(2), 6);
  EXPECT_EQ(T_profile::Me->Player_Money, -3);
}

TEST_F(MarketTest, PricesCountHiddenNeedsAndPeopleAtTheirMaximum) {
  const auto p = Lista_Personas.First();
  // Happiness above its maximum must not take this person's needs out of the count.
  p->Felicidad = p->FelicidadMax + 2;
  const auto h = T_Pieza::CreateMePieza(500, 110, 7, kUbicacion_Necesidad);
  h->CaracteristicaId = 2;
  // Added straight to the list, so the price stays old until Calculate_Demanda runs and then rises
  // by exactly one.
  p->Array_Necesidad.AddLast(h);
  const int before = m->Arr_Precios[2];
  m->Calculate_Demanda();
  EXPECT_EQ(m->Arr_Precios[2], before + 1);
}

TEST_F(MarketTest, AKindWithNoNeedsLeftCostsNothingAndCannotBeTraded) {
  Lista_Personas.ForEach([](const std::shared_ptr<T_Persona>& p) {
    // Walks over a snapshot because the loop removes entries from the list itself.
    for (const auto& n : p->Array_Necesidad.Snapshot())
      if (n->CaracteristicaId == 0) p->Array_Necesidad.Remove(n.get());
  });
  m->Calculate_Demanda();
  EXPECT_EQ(m->Arr_Precios[0], 0);
  EXPECT_EQ(m->Arr_TextosPrecio[0]->MyTexto, "0");
  m->PiezaComprada(0);
  m->PiezaVendida(0);
  EXPECT_EQ(Stock(0), 5);
}

TEST_F(MarketTest, DelayedPricesLandOnceAfterTheirTimeAndARearmMovesThem) {
  for (const bool speedup : {false, true}) {
    SCOPED_TRACE(speedup);
    Current_Nivel->speedup = speedup ? 3 : 1;
    // Speedup divides the wait in whole numbers: 1100 / 3 = 366 ms.
    const int wait = 1100 / (speedup ? 3 : 1);
    // 50 marks a price not yet updated. Three people with at most three needs each can never
    // produce it, so any other value shows that the update ran.
    m->Arr_Precios.fill(50);
    m->DelayToUpdateDemanda(1100);
    TickFor(wait - 100);
    // Arming again 100 ms before the end starts the full wait over. Had the first time been kept,
    // the update would fall inside the next TickFor and the 50 would be gone.
    m->DelayToUpdateDemanda(1100);  // a second build before the first update
    TickFor(wait - 5);
    EXPECT_EQ(m->Arr_Precios[0], 50);
    TickFor(10);
    EXPECT_NE(m->Arr_Precios[0], 50);
    EXPECT_FALSE(m->DelayDemandaTimer->Active);
    // The mark is put back to show that the update fires once and does not repeat in the following
    // 3000 ms.
    m->Arr_Precios[0] = 50;
    TickFor(3000);
    EXPECT_EQ(m->Arr_Precios[0], 50);
  }
}

TEST_F(MarketTest, AfterTheLevelEndsBuySellAndItemClicksDoNothing) {
  m->SwitchButtonsUnusable();
  EXPECT_EQ(m->On, 0);
  // A price above 0, with stock and money present, leaves the switched-off buttons as the only
  // reason for the trades to fail.
  m->Arr_Precios[1] = 2;
  ClickOn(*m->Arr_BotonesBuyPieza[1]);
  ClickOn(*m->Att_BotonesSellPieza[1]);
  ClickOn(*m->MisPiezas.ValueAtIndex(1));
  EXPECT_EQ(Stock(1), 5);
  EXPECT_EQ(Current_Invento->Size_Actual, 0);
  // Switching off also moves the market's items to the needs location, where a click no longer
  // puts them into the inventory.
  EXPECT_EQ(m->MisPiezas.ValueAtIndex(2)->Ubicacion, kUbicacion_Necesidad);
}

}  // namespace

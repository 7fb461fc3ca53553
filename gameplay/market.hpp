/*
 * Declares the trading column and its buy and sell buttons. Prices, price texts, stock texts and
 * both button sets are parallel arrays of nine, so one kind number picks the matching entry in
 * each. The buttons' update polls the mouse and the column's polls its demand timer. The column is
 * reached through one global pointer, which pieces use to refresh the stock texts.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/button.hpp"
#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_Pieza;
class T_TextBox;
class T_Timer;

class T_btn_BuyPieza : public T_Boton {
 public:
  static std::shared_ptr<T_btn_BuyPieza> CreateMe(float x, float y, int kind, const std::string& text,
                                                  const std::string& category, const std::string& picture);
  void whenclicked() override;
  // This override does not call the base update, so the mouse check has to be made here.
  void Update_Me() override { CheckMouseClick(); }
};

class T_btn_SellPieza : public T_Boton {
 public:
  // Always the sell picture, whatever is asked for.
  static std::shared_ptr<T_btn_SellPieza> CreateMe(float x, float y, int kind, const std::string& text,
                                                   const std::string& category, const std::string& picture);
  void whenclicked() override;
  void Update_Me() override { CheckMouseClick(); }
};

// The column at the left of the board where pieces are traded. A kind's price is its demand: the
// needs of that kind the people still have.
class T_MercadodePiezas : public T_Objeto {
 public:
  std::uint8_t On = 1;
  TList<T_Pieza> MisPiezas;
  // The braces zero all nine prices, so a kind reads as price 0 until another is stored.
  std::array<int, 9> Arr_Precios{};
  std::array<std::shared_ptr<T_TextBox>, 9> Arr_TextosPrecio{};
  // T_Pieza::RefreshStockText writes the player's stock here, indexed by kind, and skips an entry
  // that is still null.
  std::array<std::shared_ptr<T_TextBox>, 9> Arr_TextoInventario{};
  std::array<std::shared_ptr<T_btn_BuyPieza>, 9> Arr_BotonesBuyPieza{};
  std::array<std::shared_ptr<T_btn_SellPieza>, 9> Att_BotonesSellPieza{};
  std::shared_ptr<T_TextBox> Texto_PlayerMoney;
  std::shared_ptr<T_TextBox> Texto_MarketMoney;
  std::shared_ptr<T_Timer> DelayDemandaTimer;
  float Espacio_entre_slots = 50.0f;
  float Espacio_entre_numeros = 37.0f;
  float Espacio_entre_boton_Ynumero = 20.0f;
  float Pos_X_Dineros = 30.0f;

  static std::shared_ptr<T_MercadodePiezas> CreateMe();
  void SwitchButtonsUnusable();
  void Init();
  void AddPieza(const std::shared_ptr<T_Pieza>& item);
  void createTextosInventario(const T_Pieza& item);
  void PiezaComprada(int kind);
  void PiezaVendida(int kind);
  void CreateButtons(const T_Pieza& item);
  void Calculate_Demanda();
  void DelayToUpdateDemanda(int t);
  void CheckDelayDemandaTimer();
  void Update_Me() override { CheckDelayDemandaTimer(); }

 private:
  void ShowMoneyAndStock(int kind);
};

// Starts null, so users must test it first, as T_Pieza::RefreshStockText does.
inline std::shared_ptr<T_MercadodePiezas> Current_Mercado;

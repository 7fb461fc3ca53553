#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/tlist.hpp"
#include "platform/database.hpp"

// One cell of a ranking row: only one of its fields is set.
class RankingCelda {
 public:
  std::string Valor_String;
  int Valor_Int = 0;
  int Int_Ranking = 0;

  static std::shared_ptr<RankingCelda> CreateMe_String(const std::string& s);
  static std::shared_ptr<RankingCelda> CreateMe_Int(int v);
  static std::shared_ptr<RankingCelda> CreateMe_IntRanking(int v);
};

// Name, score, date (yyyymmdd) and time (hhmmss) as text (for "semana": the entry's week and the
// period's week), then, once the rankings window has numbered it, the position.
class RankingRow {
 public:
  TList<RankingCelda> Lista_Celdas;

  static std::shared_ptr<RankingRow> Createme();
  void Insert_String(const std::string& s);
  void Insert_Int(int v);
  void Instert_Int_Ranking(int v);
};

// The client of the online rankings. Every call blocks until the server answers or a timeout passes.
class T_UpdateOnlineHighscore : public std::enable_shared_from_this<T_UpdateOnlineHighscore> {
 public:
  // Connects with the configured settings; DataBase stays null when there are none.
  T_UpdateOnlineHighscore();

  std::shared_ptr<plat::TDBConnection> DataBase;
  std::shared_ptr<plat::TDatabaseQuery> query;
  std::string MyCategoria = "novicev";
  std::string MyRangoQuery;
  std::string MytipoRango = "3hs";
  TList<RankingRow> RankingLista;

  // A connected client in Current_HighscoreClient, or null (and no client kept) when the server is
  // not configured or cannot be reached, so that the next attempt connects afresh.
  static std::shared_ptr<T_UpdateOnlineHighscore> Createme();
  void NewScore(int score);
  std::uint8_t GetRanking();
  void Change_Categoria(const std::string& category);
  void Change_Rango(const std::string& kind, std::uint8_t previous);
  int AlertNewRanking();

 private:
  // The connection is gone for good: close it and stop being the current client.
  void Retire();
};

inline std::shared_ptr<T_UpdateOnlineHighscore> Current_HighscoreClient;

// The longest ranking a query returns.
inline constexpr int kRankingMaxRows = 1000;
// The ranking query of a period kind on a ranking table; "" for an unknown kind or table.
std::string RankingQueryText(const std::string& table, const std::string& kind, bool previous);
// An online id as stored in a profile, without the padding the profile file adds.
std::string CleanOnlineId(const std::string& stored);
// One the server could have issued: 1 to 40 letters, digits, '-' or '_', and not the "0" that every new
// profile starts with.
bool IsValidOnlineId(const std::string& id);

void ModuleInit_UpdateOnlineHighscore();

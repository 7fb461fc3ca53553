/*
 * Reads the rankings of a period from a MySQL database and submits the player's scores to it,
 * through one shared client. Createme connects, publishes the client in Current_HighscoreClient
 * and asks for an online id when the profile has no valid one; NewScore sends that id with the
 * score. Change_Rango builds the query that GetRanking runs to fill RankingLista. AlertNewRanking
 * depends on a position cell that the rankings window appends to the rows afterwards. Retire
 * clears the shared pointer, so a caller works on its own shared_ptr copy.
 */
#include "frontend/online_rankings.hpp"

#include <ctime>

#include "framework/core/module_init.hpp"
#include "frontend/online_rankings_settings.hpp"
#include "framework/persist/profile.hpp"
#include "platform/system.hpp"

namespace {

// The only ranking tables there are. A table name cannot be a bound parameter, so it is only ever
// taken from here.
const char* const kRankingTables[] = {"novicev"};

// Date number yyyymmdd and time number hhmmss of a date-time expression.
std::string DateNumber(const std::string& x) {
  // The date becomes one integer in calendar order: 7 March 2024 gives 2024*10000 + 3*100 + 7 =
  // 20240307. Comparing two of them compares whole days and ignores the time. x is pasted in as
  // SQL, so pass only a column or an expression written in this file.
  return "(YEAR(" + x + ")*10000+MONTH(" + x + ")*100+DAYOFMONTH(" + x + "))";
}
std::string TimeNumber(const std::string& x) {
  // 14:05:09 gives 140509. Being a number it has no leading zeros, so 00:05:09 gives 509.
  return "(HOUR(" + x + ")*10000+MINUTE(" + x + ")*100+SECOND(" + x + "))";
}
// Same form as DateNumber with the day fixed at 1, so the two can be compared: every moment of
// March 2024 gives 20240301.
std::string FirstOfMonth(const std::string& x) { return "(YEAR(" + x + ")*10000+MONTH(" + x + ")*100+1)"; }

// Text from the server goes to the console as plain characters: no control codes reach the terminal.
std::string Shown(const std::string& text) {
  std::string out = text;
  // The cast matters where char is signed: the bytes of UTF-8 letters, 0x80 and up, would be
  // negative there and be replaced too. Tabs and line breaks also become '?'.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d %b %Y", &tm);
  return buf;
}

}  // namespace

std::string RankingQueryText(const std::string& table, const std::string& kind, bool previous) {
  bool known_table = false;
  for (const char* t : kRankingTables) known_table = known_table || table == t;
  if (!known_table) return "";

  const std::string now = "NOW()";
  std::string columns = "name, score, " + DateNumber("time") + ", " + TimeNumber("time");
  // Each kind fills this with its own condition. For "mes" the previous month is a half-open
  // range: in January 2024 it runs from 20231201 up to, but not including, 20240101.
  std::string where;
  // At 13:30 the hour gives 13 DIV 3 = 4, the block 12-14; the previous block is taken from 10:30,
  // 10 DIV 3 = 3, so 9-11. At 01:00 the previous one is taken from 22:00 of the day before, which
  // is why the date is computed from the shifted time too.
  if (kind == "3hs") {
    // A three-hour block of one day: 0-2, 3-5, ..., 21-23 h. The one before midnight's block is
    // yesterday's last.
    const std::string at = previous ? "(NOW() - INTERVAL 3 HOUR)" : now;
    where = DateNumber("time") + " = " + DateNumber(at) + " AND HOUR(time) DIV 3 = HOUR(" + at + ") DIV 3";
  } else if (kind == "dia") {
    where = previous ? DateNumber("time") + " = " + DateNumber("(NOW() - INTERVAL 1 DAY)")
                     : DateNumber("time") + " >= " + DateNumber(now);
  } else if (kind == "semana") {
    // Weeks start on Sunday (week mode 0); the fourth column is the week asked for.
    const std::string at = previous ? "(NOW() - INTERVAL 1 WEEK)" : now;
    // YEARWEEK carries the year as well as the week, so the same week number of another year does
    // not match.
    columns = "name, score, YEARWEEK(time, 0), YEARWEEK(" + at + ", 0)";
    where = "YEARWEEK(time, 0) = YEARWEEK(" + at + ", 0)";
  } else if (kind == "mes") {
    where = previous ? DateNumber("time") + " >= " + FirstOfMonth("(NOW() - INTERVAL 1 MONTH)") + " AND " +
                           DateNumber("time") + " < " + FirstOfMonth(now)
                     : DateNumber("time") + " >= " + FirstOfMonth(now);
  } else {
    return "";
  }
  // The highest score comes first because the rankings window numbers the rows in the order they
  // arrive.
  return "SELECT " + columns + " FROM `" + table + "` WHERE " + where + " ORDER BY score DESC LIMIT " +
         std::to_string(kRankingMaxRows);
}

// Cuts at the first NUL. When there is none, find gives npos and substr keeps the whole text.
std::string CleanOnlineId(const std::string& stored) { return stored.substr(0, stored.find('\0')); }

bool IsValidOnlineId(const std::string& id) {
  if (id.empty() || id.size() > 40 || id == "0") return false;
  for (unsigned char c : id) {
    // The ranges are spelled out so that the answer does not depend on the locale, as isalnum
    // would.
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// A cell does not record which of its fields was set; readers go by its place in the row.
std::shared_ptr<RankingCelda> RankingCelda::CreateMe_String(const std::string& s) {
  auto c = std::make_shared<RankingCelda>();
  c->Valor_String = s;
  return c;
}
std::shared_ptr<RankingCelda> RankingCelda::CreateMe_Int(int v) {
  auto c = std::make_shared<RankingCelda>();
  c->Valor_Int = v;
  return c;
}
std::shared_ptr<RankingCelda> RankingCelda::CreateMe_IntRanking(int v) {
  auto c = std::make_shared<RankingCelda>();
  c->Int_Ranking = v;
  return c;
}

std::shared_ptr<RankingRow> RankingRow::Createme() { return std::make_shared<RankingRow>(); }
void RankingRow::Insert_String(const std::string& s) { Lista_Celdas.AddLast(RankingCelda::CreateMe_String(s)); }
void RankingRow::Insert_Int(int v) { Lista_Celdas.AddLast(RankingCelda::CreateMe_Int(v)); }
void RankingRow::Instert_Int_Ranking(int v) { Lista_Celdas.AddLast(RankingCelda::CreateMe_IntRanking(v)); }

// Returning early leaves DataBase null, which Createme takes as "no rankings". The one configured
// timeout serves for connecting, reading and writing alike.
T_UpdateOnlineHighscore::T_UpdateOnlineHighscore() {
  const auto settings = LoadRankingsSettings();
  if (!settings) return;
  plat::DatabaseOptions t;
  t.connect_s = t.read_s = t.write_s = settings->timeout_s;
  t.tls_ca = settings->tls_ca;
  DataBase = plat::LoadDatabase("MYSQL", settings->database, settings->host, settings->port, settings->user,
                                settings->password, "", "", t);
}

// Publishes the client first and takes it back on each path that returns null, so a failed attempt
// leaves no half-made client behind. A failure to get an online id does not count as such: the
// client is still returned.
std::shared_ptr<T_UpdateOnlineHighscore> T_UpdateOnlineHighscore::Createme() {
  ModuleInit_UpdateOnlineHighscore();
  auto me = std::make_shared<T_UpdateOnlineHighscore>();
  Current_HighscoreClient = me;
  if (!me->DataBase) {
    // Not configured (or no driver): the rankings are simply not there; the caller shows its error.
    plat::Print("Createme: Coneccion no abierta");
    Current_HighscoreClient.reset();
    return nullptr;
  }
  if (me->DataBase->hasError()) {
    plat::Print("Createme: - - aca esta el error - -");
    plat::Print("Createme: Error en Base de Datos: " + Shown(me->DataBase->error()));
    // Closing after an error lets the isOpen check below handle this case together with a
    // connection that never opened.
    me->DataBase->close();
  }
  if (!me->DataBase->isOpen()) {
    plat::Print("Createme: Coneccion no abierta");
    Current_HighscoreClient.reset();
    return nullptr;
  }
  me->query = plat::TDatabaseQuery::Create(me->DataBase);

  // A profile that has no id of its own yet (every new profile starts with "0") asks the server for one.
  const auto& profile = T_profile::Me;
  // The padding has to go before the check, since a NUL is not an allowed character and a good
  // stored id would be refused.
  if (profile && !IsValidOnlineId(CleanOnlineId(profile->str_Online_id))) {
    std::string id;
    if (me->query->prepare("SELECT uniqueID(?)")) {
      me->query->addString(profile->Player_Name);
      if (me->query->execute() && me->query->nextRow()) id = me->query->rowRecord()->value(0).getString();
    }
    // With an error or an unusable answer the stored id stays as it was. Rankings can still be
    // read, while NewScore stops at its own check of the id.
    if (me->DataBase->hasError()) {
      plat::Print("Createme: Error en Base de Datos: " + Shown(me->DataBase->error()));
    } else if (IsValidOnlineId(id)) {
      profile->str_Online_id = id;
    } else {
      plat::Print("Createme: the server gave no usable online id");
    }
  }
  // Fills MyRangoQuery, which is empty until now, so that GetRanking has a query to run.
  me->Change_Rango("3hs", 0);
  return me;
}

void T_UpdateOnlineHighscore::Retire() {
  // Current_HighscoreClient may hold the last reference. Without this one the reset below could
  // destroy the object while its own method is still running.
  const auto keep = weak_from_this().lock();
  if (DataBase) DataBase->close();
  if (Current_HighscoreClient.get() == this) Current_HighscoreClient.reset();
}

void T_UpdateOnlineHighscore::Change_Categoria(const std::string&) {}

void T_UpdateOnlineHighscore::Change_Rango(const std::string& kind, std::uint8_t previous) {
  MytipoRango = kind;
  plat::Print("MytipoRango " + kind);
  const std::string text = RankingQueryText(MyCategoria, kind, previous != 0);
  // An empty text is not stored, so MyRangoQuery keeps the last query that could be built.
  if (!text.empty()) MyRangoQuery = text;
}

// Runs MyRangoQuery and returns 1 once RankingLista holds its rows, even if there are none; 0
// means that no ranking could be read.
std::uint8_t T_UpdateOnlineHighscore::GetRanking() {
  if (!DataBase || !DataBase->isOpen()) {
    plat::Print("GetRanking(): Coneccion no abierta");
    Retire();
    return 0;
  }
  plat::Print("ServerDateString ");
  plat::Print("DateLocal " + LocalDate());
  plat::Print("yeardifference 0");
  plat::Print("MyRangoQuery: " + MyRangoQuery);
  plat::Print("MyCategoria: " + MyCategoria);

  const auto result = DataBase->executeQuery(MyRangoQuery);
  if (!result || DataBase->hasError()) {
    plat::Print("GetRanking(): ERROR: " + Shown(DataBase->error()));
    // A failed query on a connection that is still open leaves the client in place for another
    // try.
    if (!DataBase->isOpen()) Retire();
    return 0;
  }
  // Cleared only after the query succeeded, so a failed one leaves the earlier rows untouched.
  RankingLista.Clear();
  while (result->nextRow()) {
    const auto row = result->rowRecord();
    plat::Print("counterceldas: " + std::to_string(row->count()));
    plat::Print("celda 0 usuario: " + Shown(row->value(0).getString()));
    plat::Print("celda 1 puntos: " + Shown(row->value(1).getString()));
    plat::Print("----");
    const auto name = row->value(0);
    const auto score = row->value(1).getInt();
    // This tests for a missing score, not for zero: a row with a score of 0 is kept.
    if (name.isNull() || !score) {
      plat::Print("GetRanking(): a row without a name or a score is left out");
      continue;
    }
    const auto date = row->value(2).getLong();
    const auto time = row->value(3).getLong();
    auto r = RankingRow::Createme();
    r->Insert_String(name.getString());
    r->Insert_Int(*score);
    // A missing date or time still gets an empty cell. The row must have four cells here so that
    // the position lands in the fifth, cells[4], where AlertNewRanking looks for it.
    r->Insert_String(date ? std::to_string(*date) : "");
    r->Insert_String(time ? std::to_string(*time) : "");
    RankingLista.AddLast(r);
  }
  plat::Print("Hihscores GetRanking() SUCCESS!!");
  return 1;
}

void T_UpdateOnlineHighscore::NewScore(int score) {
  MyCategoria = "novicev";
  if (!DataBase || !DataBase->isOpen() || !query) {
    plat::Print("NewScore(): Coneccion no abierta");
    return;
  }
  // A zero score is dropped without a message and without asking the server.
  if (score == 0) return;
  const auto& profile = T_profile::Me;
  const std::string id = profile ? CleanOnlineId(profile->str_Online_id) : std::string();
  if (!IsValidOnlineId(id)) {
    // Sending the shared "0" (or nothing) would credit the score to no one in particular.
    plat::Print("NewScore(): no online id");
    return;
  }
  if (query->prepare("CALL SUBMIT(?, ?)")) {
    query->addString(id);
    query->addInt(score);
    query->execute();
  }
  if (DataBase->hasError()) {
    plat::Print("NewScore(): Error en Base de Datos: " + Shown(DataBase->error()));
    // Any database error here ends the client, unlike in GetRanking, where an open connection
    // survives a failed query.
    Retire();
  }
}

// Looks for the first row with the profile's name and its int_BonusTotal_Anterior and returns that
// row's position, or 0 for no match. It must run after the window has numbered the rows, as an
// unnumbered match also gives 0. If two rows have the same name and score, the upper one counts.
int T_UpdateOnlineHighscore::AlertNewRanking() {
  const auto& profile = T_profile::Me;
  if (!profile) return 0;
  for (const auto& row : RankingLista.Snapshot()) {
    const auto cells = row->Lista_Celdas.Snapshot();
    if (cells.size() < 2) continue;
    if (cells[0]->Valor_String != profile->Player_Name || cells[1]->Valor_Int != profile->int_BonusTotal_Anterior)
      continue;
    // The position is the cell the rankings window appends after the four data cells.
    return cells.size() > 4 ? cells[4]->Int_Ranking : 0;
  }
  return 0;
}

void ModuleInit_UpdateOnlineHighscore() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  plat::ModuleInit_DatabaseMySQL();
}

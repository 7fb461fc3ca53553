// The online rankings window, headless, over the real client: without a server (the failures), and
// against the private test server of rankings_server.hpp.
#include "frontend/online_rankings_window.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "framework/media/music_player.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "frontend/menu_hand_overs.hpp"
#include "frontend/online_rankings.hpp"
#include "frontend/online_rankings_settings.hpp"
#include "frontend/rankings_fixture.hpp"
#include "frontend/rankings_server.hpp"
#include "framework/ui/list_grid_fixture.hpp"

namespace {

using Names = std::vector<std::string>;

// A window over the menu's players: sound, music, the game's texts, a private data folder with no
// rankings settings unless a test writes them, and the active profile "Ana".
class RankingsWindowTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    // Environment variables override the settings file, so one set on the machine running the
    // tests could configure a server that the test did not ask for.
    rankings_test::ClearRankingsEnvironment();
    // The path is kept in a member because TearDown empties Data_Folder before it deletes the
    // directory.
    folder_ = testenv::MakeTempDataFolder();
    LoadGameTexts();
    T_MusicaStream::Createme();
    T_profile::Me->Player_Name = "Ana";
  }
  void TearDown() override {
    // The client is global and outlives its window, so it is dropped here; otherwise the next test
    // would start with this one's connection and last query.
    Current_HighscoreClient.reset();
    GridTest::TearDown();
    Data_Folder.clear();
    std::error_code ec;
    // The overload with an error code does not throw for a file system error, so a leftover folder
    // cannot fail a test.
    std::filesystem::remove_all(folder_, ec);
  }

  static void WriteSettings(const std::string& text) { rankings_test::WriteRankingsSettings(text); }

  // Opens at the same centre and with the same MoveAble value as the menu's hand-over, then runs
  // one step before the test looks at the window. The returned window may already be closed if its
  // query failed.
  static std::shared_ptr<T_Ventana_OnlineHighscores> Open() {
    auto w = T_Ventana_OnlineHighscores::createHighscores(400, 300);
    w->MoveAble = 0;
    Step();
    return w;
  }

  // What a press could reach now: the buttons on screen the pointer permits.
  static std::vector<const T_Objeto*> Pressable() {
    // The pointers serve only for comparing identity. They are sorted by address, so two lists can
    // be compared without regard to screen order.
    std::vector<const T_Objeto*> out;
    const auto& p = Current_MousePointer;
    for (const auto& o : Lista_Objetos.Snapshot()) {
      const auto b = std::dynamic_pointer_cast<T_Boton>(o);
      if (!b || !b->Usable || !b->HasAppearance) continue;
      // While the pointer is restricted, a button that is visible and usable still gets no press
      // unless it is on the permitted list.
      if (p && p->RestricedUse && !p->List_PermitedObject.Contains(o.get())) continue;
      out.push_back(o.get());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static bool IsPressable(const T_Objeto* o) {
    const auto all = Pressable();
    return std::find(all.begin(), all.end(), o) != all.end();
  }
  template <typename T>
  static int CountOf() {
    return static_cast<int>(testenv::OnScreen<T>().size());
  }
  // Objects of the rankings window itself that can still be on the screen.
  static int WindowPieces() {
    // The time text and the Close button are not in this sum, so tests check them separately. A
    // new kind of object in the window has to be added here, or one left behind would go
    // unnoticed.
    return CountOf<T_Ventana_OnlineHighscores>() + CountOf<T_Lista_ScrollBar>() + CountOf<T_Ventana_ScrBr_BotonUp>() +
           CountOf<T_Slider_Scroller_Vert>() + CountOf<T_VentanaButton_Highcores_Last3hs>() +
           CountOf<T_VentanaButton_Highcores_Day>() + CountOf<T_VentanaButton_Highcores_Week>() +
           CountOf<T_VentanaButton_Highcores_Month>() + CountOf<T_VentanaButton_Highcores_PreviousRankings>() +
           CountOf<T_VentanaButton_Highcores_Category_Novice>() +
           CountOf<T_VentanaButton_Highcores_Category_Amateur>() +
           CountOf<T_VentanaButton_Highcores_Category_Profesional>();
  }
  // Row 0 is the header. The cast is unchecked, so the row and column must exist and the slot must
  // hold a text box.
  static std::string Cell(const T_Ventana_OnlineHighscores& w, int row, int column) {
    return std::static_pointer_cast<T_TextBox>(
               w.myHighScoresLista->Lista_Filas[row]->Array_MyVisible_Slots[column]->MyContenido)
        ->MyTexto;
  }
  // The name column of the table, without its header.
  static Names TableNames(const T_Ventana_OnlineHighscores& w) {
    Names out;
    const auto rows = static_cast<int>(w.myHighScoresLista->Lista_Filas.size());
    for (int r = 1; r < rows; ++r) out.push_back(Cell(w, r, 1));
    return out;
  }
  // Compares whole lines; PrintedStart is for messages whose end varies, such as an error text
  // from the server.
  bool Printed(const std::string& line) const {
    return std::find(printed.begin(), printed.end(), line) != printed.end();
  }
  bool PrintedStart(const std::string& start) const {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return std::any_of(printed.begin(), printed.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  // Every open window has left the pointer free.
  static void ExpectMouseFree() {
    // Both parts matter: a flag left set would block the menu's buttons, and an entry left in the
    // list would refer to a window that is gone.
    EXPECT_EQ(Current_MousePointer->RestricedUse, 0);
    EXPECT_TRUE(Current_MousePointer->List_PermitedObject.IsEmpty());
  }
  // After a failure: only the error window is left, and it closes with its button.
  void ExpectOnlyTheErrorWindow(const T_Ventana_OnlineHighscores& w) {
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(WindowPieces(), 0);
    // The caller still holds the closed window, so the text box exists and can be looked up
    // although it has left the screen.
    EXPECT_FALSE(Lista_Objetos.Contains(w.TextBox_ShowTime.get()));
    ExpectMouseFree();
    // This list keeps the error window alive through the click below, which takes it off the
    // screen.
    const auto errors = testenv::OnScreen<T_Ventana_OnlineHiscores_Error>();
    ASSERT_EQ(errors.size(), 1u);
    const auto& e = errors[0];
    EXPECT_EQ(e->MyText_Title->MyTexto, GetLocaleText("Error"));
    EXPECT_NE(e->MyText->MyTexto.find("online"), std::string::npos) << e->MyText->MyTexto;
    EXPECT_EQ(e->MyWidth, 420.0f);
    EXPECT_EQ(e->X, 400.0f);
    EXPECT_EQ(e->y, 300.0f);
    ASSERT_EQ(e->MyButtons.size(), 1u);
    ClickOn(*e->MyButtons[0]);
    EXPECT_EQ(CountOf<T_Ventana_OnlineHiscores_Error>(), 0);
  }

  std::string folder_;
};

// A port on this machine where nothing listens.
int ClosedPort() {
  // Binding with port 0 reserves a free port, and getsockname reads its number. The socket is
  // closed without ever listening, so a connection to that port is refused.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

TEST_F(RankingsWindowTest, WithoutARankingsServerTheWindowClosesAtOnceAndLeavesTheErrorWindow) {
  const struct {
    const char* what;
    std::string settings;  // "" : no settings file
  } cases[] = {
      {"no settings", ""},
      {"settings without a database or user", "host = 127.0.0.1\n"},
      {"nothing listens", "host = 127.0.0.1\nport = " + std::to_string(ClosedPort()) +
                              "\ndatabase = r\nuser = u\npassword = p\ntimeout = 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Data_Folder + kRankingsSettingsFile);
    if (!c.settings.empty()) WriteSettings(c.settings);
    // Switches to another track first, so that finding "HighScores.ogg" afterwards shows that this
    // opening changed the music, not the one in an earlier case.
    Current_MusicPlayer->ChangeSong(0);
    printed.clear();
    const auto w = Open();
    // The window has closed by the time Open returns, but w still owns it, so its fields can be
    // examined.
    ExpectOnlyTheErrorWindow(*w);
    EXPECT_EQ(Current_MusicPlayer->File, "HighScores.ogg");
    EXPECT_EQ(Current_HighscoreClient, nullptr);
    EXPECT_TRUE(Printed("initHighScoresLista(): init ventana Hiscores table!"));
    EXPECT_TRUE(Printed("Createme: Coneccion no abierta"));
  }
}

TEST_F(RankingsWindowTest, TheHeadersAndMessagesAreInBothLanguages) {
  // These are the texts the window and its two message windows look up. A tag absent from one
  // language would show only to players using that language, so each is tried in both.
  for (const char* tag : {"OnLineHighScores", "EndsIn", "PreviousRanks", "Last3hs", "Day", "Week", "Month", "Novice",
                          "Amateur", "Professional", "Ranking", "Name", "Score", "RankingDate", "RankingTime", "Error",
                          "HiscoreError", "EnteredOnlineRankings_Title", "EnteredOnlineRankings_content", "Close"})
    for (const char* language : {"en", "es"}) {
      const std::string text = GetLocaleText(tag, language);
      EXPECT_FALSE(text.empty()) << tag << " " << language;
      // A leading '@' counts as a failed lookup, like an empty text. Reading index 0 of an empty
      // string is defined and gives a zero character, so this line is valid even after the check
      // above fails.
      EXPECT_NE(text[0], '@') << tag << " " << language;
    }
}

TEST_F(RankingsWindowTest, CompareScoresSaysWhenTheFirstScoredLess) {
  const struct {
    int a, b, expected;
  } cases[] = {{1, 2, 1}, {2, 1, 0}, {5, 5, 0}, {-3, 0, 1}};
  // Only the scores vary between cases. Equal scores give 0 whichever comes first, so neither
  // counts as lower, and -3 against 0 covers negative values.
  for (const auto& c : cases)
    EXPECT_EQ(T_Ventana_OnlineHighscores::Compare_Scores(T_Profile_File::CreateMe("a", 1, c.a),
                                                         T_Profile_File::CreateMe("b", 2, c.b)),
              c.expected)
        << c.a << " vs " << c.b;
}

// The same with the private server, its clock fixed at Wednesday 15 May 2024, 02:30 UTC.
class RankingsWindowServerTest : public RankingsWindowTest {
 protected:
  // One server is started for the whole suite; SetUp resets its data before each test instead of
  // starting another.
  static void SetUpTestSuite() { rankings_test::SharedServer::Start(); }
  static void TearDownTestSuite() { rankings_test::SharedServer::Stop(); }

  void SetUp() override {
    RankingsWindowTest::SetUp();
    if (!rankings_test::SharedServer::up) {
      // A missing server fails the test in CI, where a skip could pass unnoticed, and only skips
      // it elsewhere. Both macros return, so server_ is not touched.
      if (testdb::InCI()) FAIL() << rankings_test::SharedServer::why;
      GTEST_SKIP() << rankings_test::SharedServer::why;
    }
    server_ = rankings_test::SharedServer::server.get();
    std::string why;
    // Tests delete rows and rename the table, so each one starts from a reset database and the
    // rows inserted below.
    ASSERT_TRUE(server_->Reset(&why)) << why;
    // The client under test logs in with the game's password, while the tests change data through
    // Admin.
    WriteSettings(rankings_test::ServerSettings(*server_, server_->game_password()));
    // The rows sit around the period limits for 02:30 on Wednesday the 15th. Bea and Ana fall in
    // the block from 00:00 to 03:00, and Cloe at exactly 03:00 is already outside it but within
    // the day. Dora is in yesterday's last block and Eva earlier that day. Fede on Sunday the 12th
    // belongs to this week, Gus on the 8th to the week before, and Hugo to April.
    ASSERT_TRUE(server_->Admin(
        "INSERT INTO novicev (name, score, time) VALUES "
        "('Bea', 1500, '2024-05-15 00:10:00'), ('Ana', 1234, '2024-05-15 01:00:00'),"
        "('Cloe', 1300, '2024-05-15 03:00:00'), ('Dora', 1000, '2024-05-14 21:30:00'),"
        "('Eva', 900, '2024-05-14 10:00:00'), ('Fede', 800, '2024-05-12 08:00:00'),"
        "('Gus', 700, '2024-05-08 12:00:00'), ('Hugo', 300, '2024-04-20 12:00:00')"));
  }

  // A client connected before the window opens, so that the first query already sees the fixed clock.
  static void ConnectAtTheFixedTime() {
    // Createme also sets Current_HighscoreClient, which the window then uses instead of connecting
    // itself.
    const auto client = T_UpdateOnlineHighscore::Createme();
    ASSERT_NE(client, nullptr);
    // The clock is fixed through this client, so a client created later in a test does not get it
    // unless this is called again.
    rankings_test::FixServerClock(*client, 2024, 5, 15, 2, 30, 0);
  }

  testdb::RankingsServer* server_ = nullptr;  // the shared server, while a test runs
};

TEST_F(RankingsWindowServerTest, OpensWithTheCurrentThreeHoursAndHoldsTheMouse) {
  ConnectAtTheFixedTime();
  const auto client = Current_HighscoreClient;
  const auto w = Open();
  ASSERT_FALSE(w->Closed()) << ::testing::PrintToString(printed);
  EXPECT_EQ(Current_HighscoreClient, client) << "an existing client is used, not a new one";
  EXPECT_EQ(Current_MusicPlayer->File, "HighScores.ogg");

  // Header, then the rows numbered in score order with name, score, date and time.
  const auto& rows = w->myHighScoresLista->Lista_Filas;
  // The header plus Bea and Ana.
  ASSERT_EQ(rows.size(), 3u);
  const Names header = {"Ranking", "Name", "Score", "Date", "Time"};
  // Date and time are shown as plain numbers without leading zeros: 00:10:00 becomes 1000, and
  // 01:00:00 in the next row becomes 10000.
  const Names first = {"1", "Bea", "1500", "20240515", "1000"};
  const Names second = {"2", "Ana", "1234", "20240515", "10000"};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(Cell(*w, 0, c), header[c]);
    EXPECT_EQ(Cell(*w, 1, c), first[c]);
    EXPECT_EQ(Cell(*w, 2, c), second[c]);
  }
  // The header is row 0 and stays in place, so scrolling starts at row 1. The label counts data
  // rows only: rows 1 to 2 out of 2.
  EXPECT_EQ(w->myHighScoresLista->StaticFirstRow, 1);
  EXPECT_EQ(VLabel(*w->myHighScoresLista), "1-2/2");
  // The rows of the client now carry their positions.
  EXPECT_EQ(client->RankingLista.ValueAtIndex(1)->Lista_Celdas.Last()->Int_Ranking, 2);

  // The layout: categories above the table, periods below it, the previous-period button and the
  // time text on a line above the categories.
  const auto& cat = w->BotonesCategorias;
  const auto& per = w->BotonesCategoriaTablas;
  // Three buttons 160 apart around the window's centre at 400.
  EXPECT_EQ(cat[0]->X, 240.0f);
  EXPECT_EQ(cat[1]->X, 400.0f);
  EXPECT_EQ(cat[2]->X, 560.0f);
  for (const auto& b : cat) EXPECT_EQ(b->y, 160.0f);
  // The periods have four places, also 160 apart: 160, 320, 480 and 640. The last two stay empty
  // until the Professional category is chosen.
  EXPECT_EQ(per[0]->X, 160.0f);
  EXPECT_EQ(per[1]->X, 320.0f);
  EXPECT_EQ(per[0]->y, 460.0f);
  EXPECT_EQ(per[2], nullptr);
  EXPECT_EQ(per[3], nullptr);
  const auto& prev = *w->BotonPreviousRanks;
  // The button's right edge ends 15 left of the centre and the text is placed 15 right of it, at
  // 415. The halving is done in whole numbers before the cast, so an odd image width rounds down.
  EXPECT_EQ(prev.X, 400.0f - static_cast<float>(plat::ImageWidth(prev.My_Imagen) / 2 + 15));
  EXPECT_EQ(prev.MyContentText->X, prev.X);
  EXPECT_EQ(prev.y, 110.0f);
  EXPECT_EQ(w->TextBox_ShowTime->MyTexto, "Ends in: 00:00");
  EXPECT_EQ(w->TextBox_ShowTime->X, 415.0f);
  EXPECT_EQ(w->TextBox_ShowTime->MyAlignment, -1);
  EXPECT_EQ(w->myHighScoresLista->X, 80.0f);
  EXPECT_EQ(w->myHighScoresLista->y, 200.0f);
  EXPECT_EQ(w->MyText_Title->MyTexto, "OnLine HighScores");
  // Close sits in the button row under the period buttons.
  ASSERT_EQ(w->MyButtons.size(), 1u);
  EXPECT_GT(w->MyButtons[0]->y, per[0]->y);
  EXPECT_LT(w->MyButtons[0]->y, w->y + w->MyHeight / 2);

  // Only the window's buttons and the table's arrows take presses; the knobs are not handed the mouse.
  const auto& g = *w->myHighScoresLista;
  // Close, three categories, two periods, the previous-period button and four arrows. The lists
  // are compared for equality, so an extra button fails the test just as a missing one does.
  std::vector<const T_Objeto*> expected = {w->MyButtons[0].get(), cat[0].get(), cat[1].get(), cat[2].get(),
                                           per[0].get(), per[1].get(), &prev, g.butUP.get(), g.botonDown.get(),
                                           g.botRight.get(), g.botLeft.get()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Pressable(), expected);
  // The knob is visible, so its absence from the list above is not due to being hidden.
  EXPECT_TRUE(g.Slider_Ver->HasAppearance);

  Draw();
  testenv::Screenshot("online_rankings_window");

  ClickOn(*w->MyButtons[0]);
  EXPECT_TRUE(w->Closed());
  // w still owns the window, so these checks show that closing itself clears the screen, not the
  // destruction of the objects.
  EXPECT_EQ(WindowPieces(), 0);
  EXPECT_FALSE(Lista_Objetos.Contains(w->TextBox_ShowTime.get()));
  ExpectMouseFree();
  EXPECT_EQ(Current_MusicPlayer->File, "HighScores.ogg") << "the track is not switched back";
  EXPECT_EQ(Current_HighscoreClient, client) << "the client outlives the window";
}

TEST_F(RankingsWindowServerTest, EachPeriodButtonRunsItsQueryAndRebuildsTheTable) {
  ConnectAtTheFixedTime();
  const auto w = Open();
  ASSERT_FALSE(w->Closed());
  // Done before the table of cases is built, because per[2] and per[3] are null until then and the
  // cases copy the raw pointers.
  ClickOn(*w->BotonesCategorias[2]);  // Professional: week and month appear
  const auto& per = w->BotonesCategoriaTablas;
  // A reference into the object the global owns. A query that lost its connection would clear the
  // global, so the loop stops at the first closed window.
  const auto& client = *Current_HighscoreClient;
  const struct {
    const char* what;
    T_Objeto* button;
    const char* kind;
    // The previous-period button works on the kind chosen last, so each "before" case must follow
    // the case of its own kind. Pressing it twice in a row stays one period back: Hugo both times.
    bool previous;
    const char* trace;  // "" : none
    Names names;
  } cases[] = {
      {"day", per[1].get(), "dia", false, "", {"Bea", "Cloe", "Ana"}},
      {"the day before", w->BotonPreviousRanks.get(), "dia", true, "BUTTON <<<--- Released!---oooooo 145",
       {"Dora", "Eva"}},
      {"three hours", per[0].get(), "3hs", false, "BUTTON 3hs <<<--- Released!---oooooo", {"Bea", "Ana"}},
      {"the block before, yesterday's last", w->BotonPreviousRanks.get(), "3hs", true, "", {"Dora"}},
      {"week", per[2].get(), "semana", false, "BUTTON <<<--- Released!---oooooo 789",
       {"Bea", "Cloe", "Ana", "Dora", "Eva", "Fede"}},
      {"the week before", w->BotonPreviousRanks.get(), "semana", true, "", {"Gus"}},
      {"month", per[3].get(), "mes", false, "BUTTON <<<--- Released!---oooooo 336",
       {"Bea", "Cloe", "Ana", "Dora", "Eva", "Fede", "Gus"}},
      {"the month before", w->BotonPreviousRanks.get(), "mes", true, "", {"Hugo"}},
      {"the month before, again", w->BotonPreviousRanks.get(), "mes", true, "", {"Hugo"}},
  };
  // The order of the cases matters, since all of them act on one window and one client.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.button);
    printed.clear();
    // Holding the old table keeps its address from being reused, so the comparison with the new
    // one below is reliable.
    const auto oldTable = w->myHighScoresLista;
    ClickOn(*c.button);
    ASSERT_FALSE(w->Closed()) << ::testing::PrintToString(printed);
    EXPECT_EQ(client.MytipoRango, c.kind);
    EXPECT_EQ(client.MyRangoQuery, RankingQueryText("novicev", c.kind, c.previous));
    EXPECT_EQ(TableNames(*w), c.names);
    EXPECT_NE(w->myHighScoresLista, oldTable);
    EXPECT_FALSE(Lista_Objetos.Contains(oldTable.get()));
    // The old table's arrows must leave the permitted list when the table is replaced, and the new
    // table's must join it, or the new table could not be scrolled.
    EXPECT_FALSE(Current_MousePointer->List_PermitedObject.Contains(oldTable->butUP.get()));
    EXPECT_TRUE(IsPressable(w->myHighScoresLista->botonDown.get()));
    EXPECT_EQ(CountOf<T_Lista_ScrollBar>(), 1);
    if (*c.trace) {
      EXPECT_TRUE(Printed(c.trace));
    }
    EXPECT_EQ(LastEffect(), "Boton.ogg");
    // True for one case only, so the picture shows the current month, which has the longest list.
    if (c.button == per[3].get()) {
      Draw();
      testenv::Screenshot("online_rankings_window_month");
    }
  }
  // Week and month hold their place in the row of periods.
  EXPECT_EQ(per[2]->X, 480.0f);
  EXPECT_EQ(per[3]->X, 640.0f);
  EXPECT_EQ(per[3]->y, 460.0f);
}

TEST_F(RankingsWindowServerTest, WeekAndMonthExistOnlyInTheProfessionalCategory) {
  ConnectAtTheFixedTime();
  const auto w = Open();
  ASSERT_FALSE(w->Closed());
  const auto& cat = w->BotonesCategorias;
  const auto& per = w->BotonesCategoriaTablas;
  const auto pairOnScreen = [&] {
    return std::make_pair(CountOf<T_VentanaButton_Highcores_Week>(), CountOf<T_VentanaButton_Highcores_Month>());
  };
  const struct {
    int category;
    const char* name;
    // Professional is pressed twice to show that a second pair is not added, and Amateur twice to
    // show that removing works when there is nothing to remove. Novice and Amateur each follow
    // Professional, so both have a pair to take away.
    bool pro;
  } presses[] = {{2, "Professional", true}, {2, "Professional", true}, {0, "Novice", false},
                 {2, "Professional", true}, {1, "Amateur", false},      {1, "Amateur", false}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    printed.clear();
    ClickOn(*cat[p.category]);
    ASSERT_FALSE(w->Closed());
    EXPECT_EQ(w->ListaCategoria, p.name);
    EXPECT_TRUE(Printed("BUTTON <<<--- Released!---oooooo"));
    EXPECT_TRUE(Printed("initHighScoresLista(): init ventana Hiscores table!"));
    EXPECT_EQ(Current_HighscoreClient->MyCategoria, "novicev") << "every category reads the one table there is";
    EXPECT_EQ(pairOnScreen(), p.pro ? std::make_pair(1, 1) : std::make_pair(0, 0)) << "one pair at most";
    EXPECT_EQ(per[2] != nullptr, p.pro);
    if (p.pro) {
      EXPECT_TRUE(IsPressable(per[2].get()));
      EXPECT_TRUE(IsPressable(per[3].get()));
    }
    EXPECT_EQ(CountOf<T_Lista_ScrollBar>(), 1);
  }
  // Closing in the Professional category takes week and month with it.
  ClickOn(*cat[2]);
  // Makes sure the pair is there before closing; without it the count of 0 below would prove
  // little.
  ASSERT_EQ(pairOnScreen(), std::make_pair(1, 1));
  ClickOn(*w->MyButtons[0]);
  EXPECT_EQ(WindowPieces(), 0);
  ExpectMouseFree();
}

TEST_F(RankingsWindowServerTest, AQueryThatFailsClosesTheWindowFromTheButtonThatRanIt) {
  ConnectAtTheFixedTime();
  // Kept to tell the two failures apart: a server error leaves this client in the global, while a
  // lost connection clears it.
  const auto client = Current_HighscoreClient;
  auto w = Open();
  ASSERT_FALSE(w->Closed());

  // A server error: the connection stays, the window goes, and Professional makes no period buttons.
  ASSERT_TRUE(server_->Admin("RENAME TABLE novicev TO novicev_away"));
  ClickOn(*w->BotonesCategorias[2]);
  // The press asked for Professional, yet the category stays Novice and the week slot stays empty,
  // so the handler must stop once the query has failed and the window has closed.
  EXPECT_EQ(w->ListaCategoria, "Novice");
  EXPECT_EQ(w->BotonesCategoriaTablas[2], nullptr);
  ExpectOnlyTheErrorWindow(*w);
  // Only the start is compared, because the rest of the line varies with the error.
  EXPECT_TRUE(PrintedStart("GetRanking(): ERROR: "));
  EXPECT_EQ(Current_HighscoreClient, client);

  // Back again, the same client runs its query.
  ASSERT_TRUE(server_->Admin("RENAME TABLE novicev_away TO novicev"));
  w = Open();
  ASSERT_FALSE(w->Closed());
  EXPECT_EQ(TableNames(*w), (Names{"Bea", "Ana"}));

  // The connection lost: the window closes from the period button, and the next opening connects anew.
  const auto q = client->DataBase->executeQuery("SELECT CONNECTION_ID()");
  ASSERT_TRUE(q->nextRow());
  const auto id = q->rowRecord()->value(0).getLong();
  // The value may be absent, so it is checked before it is dereferenced below.
  ASSERT_TRUE(id);
  ASSERT_TRUE(server_->Admin("KILL " + std::to_string(*id)));
  // The client learns of the lost connection only when this press runs its next query.
  ClickOn(*w->BotonesCategoriaTablas[1]);
  ExpectOnlyTheErrorWindow(*w);
  EXPECT_EQ(Current_HighscoreClient, nullptr);
  w = Open();
  ASSERT_FALSE(w->Closed()) << ::testing::PrintToString(printed);
  // The old client is still held by the test, so the new one cannot have the same address by
  // chance.
  EXPECT_NE(Current_HighscoreClient, client);
  // Only the period kind is checked: the new client's clock was not fixed, so the rows it finds
  // depend on the real date.
  EXPECT_EQ(Current_HighscoreClient->MytipoRango, "3hs");
}

TEST_F(RankingsWindowServerTest, AnEmptyRankingShowsOnlyTheHeader) {
  // Runs before the window opens, so its first query already finds nothing. That is a success with
  // no rows, and the window must stay open.
  ASSERT_TRUE(server_->Admin("DELETE FROM novicev"));
  ConnectAtTheFixedTime();
  const auto w = Open();
  ASSERT_FALSE(w->Closed());
  ASSERT_EQ(w->myHighScoresLista->Lista_Filas.size(), 1u);
  EXPECT_EQ(Cell(*w, 0, 1), "Name");
  // With no data rows the first visible row is still 1 and the last is 0, of 0 in total.
  EXPECT_EQ(VLabel(*w->myHighScoresLista), "1-0/0");
  EXPECT_EQ(CountOf<T_Ventana_OnlineHiscores_Entered>(), 0);
}

TEST_F(RankingsWindowServerTest, TheProfilesEntryOpensOneCongratulationThatCanBeClosed) {
  // Set before opening, because the check for the profile's entry runs when the ranking is loaded.
  T_profile::Me->int_BonusTotal_Anterior = 1234;  // Ana's entry, second in the current three hours
  ConnectAtTheFixedTime();
  const auto w = Open();
  ASSERT_FALSE(w->Closed());
  auto entered = testenv::OnScreen<T_Ventana_OnlineHiscores_Entered>();
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0]->MyText_Title->MyTexto, GetLocaleText("EnteredOnlineRankings_Title"));
  const std::string text = entered[0]->MyText->MyTexto;
  // The space is part of the comparison, so a position such as 12 would not pass for 2.
  EXPECT_EQ(text.substr(text.size() - 2), " 2") << text;
  EXPECT_EQ(entered[0]->MyWidth, 420.0f);
  ASSERT_EQ(entered[0]->MyButtons.size(), 1u);
  EXPECT_TRUE(IsPressable(entered[0]->MyButtons[0].get()));

  // A reload that finds the entry again replaces the message instead of stacking another.
  ClickOn(*w->BotonesCategoriaTablas[1]);  // day: Ana is third
  entered = testenv::OnScreen<T_Ventana_OnlineHiscores_Entered>();
  ASSERT_EQ(entered.size(), 1u);
  // The day adds Cloe's 1300 between Bea's 1500 and Ana's 1234, which moves Ana from second to
  // third.
  EXPECT_EQ(entered[0]->MyText->MyTexto.back(), '3');

  ClickOn(*entered[0]->MyButtons[0]);
  EXPECT_EQ(CountOf<T_Ventana_OnlineHiscores_Entered>(), 0);
  // The vector still owns the closed message, so its button can be looked up. Its entry must be
  // gone while those of the rankings window remain.
  EXPECT_FALSE(Current_MousePointer->List_PermitedObject.Contains(entered[0]->MyButtons[0].get()));
  EXPECT_EQ(Current_MousePointer->RestricedUse, 1) << "the rankings window still holds the mouse";
  EXPECT_TRUE(IsPressable(w->BotonesCategoriaTablas[0].get()));

  // A ranking without the entry shows none.
  ClickOn(*w->BotonPreviousRanks);  // yesterday
  EXPECT_EQ(CountOf<T_Ventana_OnlineHiscores_Entered>(), 0);
}

TEST_F(RankingsWindowServerTest, AReopenedWindowRunsTheLastQueryAndTheMenuHandOverOpensItCentred) {
  ConnectAtTheFixedTime();
  const auto client = Current_HighscoreClient;
  auto w = Open();
  // Selects the day and then the day before, so the client's last query differs from the three
  // hours it starts with.
  ClickOn(*w->BotonesCategoriaTablas[1]);
  ClickOn(*w->BotonPreviousRanks);
  ClickOn(*w->MyButtons[0]);
  ASSERT_TRUE(w->Closed());

  // Called before the menu's function, which reaches the window through the hand-over.
  ModuleInit_Ventana_OnlineHighscores();
  Menu_OpenOnlineHighscores();
  Step();
  const auto windows = testenv::OnScreen<T_Ventana_OnlineHighscores>();
  // The first window was closed above, so exactly one shows that the hand-over opened a single new
  // window.
  ASSERT_EQ(windows.size(), 1u);
  w = windows[0];
  EXPECT_EQ(w->X, 400.0f);
  EXPECT_EQ(w->y, 300.0f);
  EXPECT_EQ(w->MoveAble, 0);
  EXPECT_EQ(Current_HighscoreClient, client);
  EXPECT_EQ(TableNames(*w), (Names{"Dora", "Eva"})) << "yesterday, as last chosen";
  // The period is remembered by the client, which outlives the window; the category belongs to the
  // window and begins at Novice, so the week button is absent.
  EXPECT_EQ(w->ListaCategoria, "Novice");
  EXPECT_EQ(w->BotonesCategoriaTablas[2], nullptr);
}

}  // namespace

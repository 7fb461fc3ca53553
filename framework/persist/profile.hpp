#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What the configuration screen's spinners can offer: their minima, and the maxima at which its
// key buttons stop.
inline constexpr int kMin_Personas = 3, kMost_Personas = 5;
inline constexpr int kMin_Piezas = 3, kMost_Piezas = 12;
inline constexpr int kMin_Envidia = 0, kMost_Envidia = 4;

// The picture beside the program that every player's gallery picture starts from.
inline constexpr const char* kDefaultAchBack = "achiBackDef0.png";

// More than any profile file holds (its fixed fields, two strings of the longest count a reader
// takes, the online id): a longer file is no profile, and is not read.
inline constexpr std::size_t kLongestProfileFile = std::size_t{1} << 20;

// One player: progress, lifetime statistics, streaks, records, spinner maxima and options. The active
// player is T_profile::Me. Each profile lives in Data_Folder + MyFile_name + ".prf".
class T_profile {
 public:
  static inline std::shared_ptr<T_profile> Me;

  std::string MyFile_name;
  std::string Player_Name;
  int Player_Score = 0;
  int Player_Money = 0;
  int PLayer_Keys = 0;
  std::uint8_t byte_Key_ObjectiveCups = 1;
  std::array<int, 9> Arr_Inventario{};
  std::array<int, 3> Arr_Cups_Won{};  // bronze, silver, gold
  std::uint8_t Cup_Objetive = 0;      // 0 bronze, 1 silver, 2 gold
  int NextObjective = 1000;
  int NivelesJugados = 0;
  std::uint8_t Byte_Fullscreen = 0;
  int int_PiezasCompradas = 0;
  int int_PiezasVendidas = 0;
  int int_DineroGastado = 0;
  int int_DineroGanado = 0;
  int int_NecesidadesenTotal = 0;
  int int_MatchesEntotal = 0;
  int int_MatchesqueSuperaronelMaximo = 0;
  int int_PiezasUsadasenTotal = 0;
  int int_PuntosPenalizadosenTotal = 0;
  int int_EficienciaSatisfaccion = 0;
  int int_DiplomacyBonus = 0;
  int int_MerchantBonus = 0;
  int int_Last_Dificulty = 0;
  int int_TimeBonus_Anterior = 0;
  int int_BonusTotal_Anterior = 0;
  int int_Inventorpts_Anterior = 0;
  int int_Merchantpts_Anterior = 0;
  int int_Diplomatpts_Anterior = 0;
  int int_Racha_Counter_TimeBonus = 0;
  int int_Racha_counter_bonus = 0;
  int int_Racha_Counter_Inventorpts = 0;
  int int_Racha_Counter_Merchantpts = 0;
  int int_Racha_Counter_Diplomatpts = 0;
  std::uint8_t Byte_Racha_Buena_TimeBonus = 0;
  std::uint8_t Byte_Racha_Buena_Bonus = 0;
  std::uint8_t Byte_Racha_Buena_Inventorpts = 0;
  std::uint8_t Byte_Racha_Buena_Merchantpts = 0;
  std::uint8_t Byte_Racha_Buena_Diplomatpts = 0;
  int int_Last_Personas = 0;
  int int_Last_Piezas = 0;
  int int_Last_Envidia = 0;
  std::uint8_t byte_Max_Personas = 3;
  std::uint8_t byte_Max_Piezas = 3;
  std::uint8_t byte_Max_Envidia = 2;
  int MostPoints_Inventor = 0;
  int MostPoints_Diplomacy = 0;
  int MostPoints_Merchant = 0;
  int MostPoints_Bonus = 0;
  std::uint8_t byte_Tutorial = 1;
  std::uint8_t byte_GoodPersonQuestions = 1;
  std::uint8_t byte_Volume_sound = 100;  // 0 to 255
  std::uint8_t byte_Volume_Music = 100;  // 0 to 255
  std::uint8_t byte_SpeedupAble = 0;
  std::string str_Online_id = "0";
  float flt_LastFace_X = 0.0f;
  float flt_lastFace_y = 0.0f;
  std::string Str_MyCategoria;  // not stored
  std::string Str_AchBack;
  int int_Reserved = 0;  // kept by the file, read by no rule

  // A new profile with a full inventory becomes Me.
  static std::shared_ptr<T_profile> createme();

  void CreateAchievementBackground();
  int Calc_Categoria();
  bool Calc_KeyEarned();
  bool Calc_ObjectiveReached(int points);
  void Calc_NextObjective();
  int Calc_Racha_BnsAnterior(int v);
  int Calc_Racha_TimeBonusAnt(int v);
  int Calc_Racha_InventorPTS(int v);
  int Calc_Racha_MerchantPTS(int v);
  int Calc_Racha_DiplomatPTS(int v);
  int Calc_HighestBonus(int v);
  int Calc_HighestDiplomacy(int v);
  int Calc_HighestMerchant(int v);
  int Calc_HighestInventor(int v);
  void Set_Profile(const std::string& fileName, const std::string& playerName);
  void CreateMyFile(int n);  // n + 1, or the next number no file uses yet
  bool DeleteMyFile();
  bool SaveMe();  // false (and a console line) when the file could not be written; the old file stays
  // False (and a console line) when missing or corrupt; the profile is then unchanged. Values that
  // size the screens are brought inside what those screens can show.
  bool LoadMe();
  // File `number` read as player `name` into a copy: only a whole file replaces this profile, so a
  // gone or broken one never lends its name to this one's progress.
  bool LoadAs(int number, const std::string& name);
  void InitInventario();
  void AddPieza(int i);
  void quitarPieza(int i);
  void RandomizeContentInventario();

  // Data_Folder + MyFile_name + ".prf".
  std::string FilePath() const;
  static std::string FilePathOf(const std::string& file_name);
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One profile file found in the data folder.
class T_Profile_File {
 public:
  std::string Profile_Name;
  int Profile_FileName = 0;  // the file's number; 0 when the game keeps no profile under its name
  int Profile_Score = 0;
  std::string Damaged_Path;  // the file, when its name and score could not be read

  // A row of the choose-profile window loads the file by its number and its name: a file without a
  // number of its own ("1 (copy).prf") would load another file's player, a damaged one none.
  bool CanBeChosen() const { return Profile_FileName != 0 && Damaged_Path.empty(); }

  static std::shared_ptr<T_Profile_File> CreateMe(const std::string& name, int fileNumber, int score);
  void Init() {}
};

// The players on disk. Every query rescans the folder, so answers always match the files.
class T_Profiles_List {
 public:
  std::vector<std::shared_ptr<T_Profile_File>> List_Profile_Name;  // in folder-listing (name) order

  static std::shared_ptr<T_Profiles_List> createme();
  void Read_ProfileNames();
  int Get_FileName(const std::string& name);  // number of the first numbered file holding the name, or 0
  std::uint8_t PlayerExists(const std::string& name);
  int Get_Bigger_Filename();  // 0 when there is no profile file
};

inline std::shared_ptr<T_Profiles_List> Current_ProfilesList;

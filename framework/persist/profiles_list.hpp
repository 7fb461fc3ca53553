#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One profile file found in the data folder.
class T_Profile_File {
 public:
  std::string Profile_Name;
  int Profile_FileName = 0;  // the file's number
  int Profile_Score = 0;

  static std::shared_ptr<T_Profile_File> CreateMe(const std::string& name, int fileNumber, int score);
  void Init() {}
};

// The players on disk. Every query rescans the folder, so answers always match the files.
class T_Profiles_List {
 public:
  std::vector<std::shared_ptr<T_Profile_File>> List_Profile_Name;  // in folder-listing (name) order

  static std::shared_ptr<T_Profiles_List> createme();
  void Read_ProfileNames();
  int Get_FileName(const std::string& name);  // number of the first file holding the name, or 0
  std::uint8_t PlayerExists(const std::string& name);
  int Get_Bigger_Filename();  // 0 when there is no profile file
};

inline std::shared_ptr<T_Profiles_List> Current_ProfilesList;

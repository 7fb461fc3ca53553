#pragma once
#include <vector>

// One monitor.
class TDisplay {
 public:
  int id = 0;
  int handle = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

struct TRect {
  int rLeft = 0, rTop = 0, rRight = 0, rBottom = 0;
};

inline std::vector<TDisplay> Display_List;

void ModuleInit_Display();  // enumerates the monitors, once
// Depth and refresh rate of the desktop, and the size of monitor `index` (-1: the whole desktop).
// Returns -1 when the desktop cannot be asked.
int Monitor_Info(int index, int& depth, int& hertz, int& width, int& height);
int Monitor_Width(int index);
int Monitor_Height(int index);
int Monitor_Hertz(int index);

#include "app/game_main.hpp"
#include "platform/filesys.hpp"
#include "platform/system.hpp"

int main() {
  // Every picture, font and sound is opened by bare name from the program's own folder.
  plat::ChangeDir(plat::AppDir());
  try {
    return GameMain();
  } catch (const plat::RuntimeErrorException& e) {
    plat::Notify(e.what(), true);
    return 1;
  }
}

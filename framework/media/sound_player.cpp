/*
 * Loads the sound effects into fixed slots and plays them by name. ModuleInit_Sound has the files
 * decoded ahead and picks the driver; T_Sound_Player::Createme then loads each effect into its
 * slot. PlaySfx finds the slot, cues a channel, sets its volume and lets it run. The channel is
 * shared between the player, which adjusts the latest one, and the effect, whose own step frees it
 * once it has ended.
 */
#include "framework/media/sound_player.hpp"

#include "framework/core/module_init.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "platform/audio.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// Callers use name, the loader uses file, and the two need not match: "RestaFel" in slot 17 plays
// RestaValor.ogg.
struct Effect {
  const char* name;
  const char* file;
};

// Slot order: the slot is the index.
constexpr Effect kEffects[19] = {
    {"Boton", "Boton.ogg"},           {"Comprar", "Comprar.ogg"},       {"Exito Carita", "ExitoCarita.ogg"},
    {"Simbolos", "Simbolos.ogg"},     {"Coinc-Niv1", "Coinc-Niv1.ogg"}, {"Coinc-Niv2", "Coinc-Niv2.ogg"},
    {"Coinc-Niv3", "Coinc-Niv3.ogg"}, {"Coinc-Niv4", "Coinc-Niv4.ogg"}, {"Coinc-Niv5", "Coinc-Niv5.ogg"},
    {"Coinc-Niv6", "Coinc-Niv6.ogg"}, {"Coinc-Niv7", "Coinc-Niv7.ogg"}, {"Contador", "Contador.ogg"},
    {"Deshacer", "Deshacer.ogg"},     {"Enojo", "Enojo.ogg"},           {"Operacion", "Operacion.ogg"},
    {"SumaValor", "SumaValor.ogg"},   {"Vender", "Vender.ogg"},         {"RestaFel", "RestaValor.ogg"},
    {"CalculoCortina", "Calculo-Cortina.ogg"},
};

bool sound_started = false;

}  // namespace

// The slot must be 0 to 19. Beyond that at() throws std::out_of_range, and so it does for a
// negative slot, which the cast turns into a huge index.
std::shared_ptr<T_Sound> T_Sound::Createme(const std::string& file, const std::string& name,
                                           std::array<std::shared_ptr<T_Sound>, 20>& array, int slot) {
  auto s = std::make_shared<T_Sound>();
  s->File = file;
  s->SoundID = name;
  s->SoundObj = plat::LoadSound(file, 0);
  if (!s->SoundObj) plat::RuntimeError("Couldn't load the sound sample!");
  array.at(static_cast<std::size_t>(slot)) = s;
  s->SetOnCreationProps(0, 0, s);
  return s;
}

void T_Sound::CheckSfxEnd() {
  // Resetting the channel makes this happen once per playing; later steps find it null and do
  // nothing.
  if (Channel && !plat::ChannelPlaying(Channel)) {
    plat::StopChannel(Channel);
    Channel.reset();
  }
}

void T_Sound::Update_Me() { CheckSfxEnd(); }

std::shared_ptr<T_Sound_Player> T_Sound_Player::Createme() {
  Current_SoundPlayer = std::make_shared<T_Sound_Player>();
  Current_SoundPlayer->LoadSFX();
  return Current_SoundPlayer;
}

void T_Sound_Player::LoadSFX() {
  // Fills slots 0 to 18; the array's twentieth place stays null.
  for (int slot = 0; slot < 19; ++slot) T_Sound::Createme(kEffects[slot].file, kEffects[slot].name, SoundsArray, slot);
}

void T_Sound_Player::CueSoundObj(int slot) {
  const std::shared_ptr<T_Sound>& s = SoundsArray.at(static_cast<std::size_t>(slot));
  if (!s) return;
  // The cued channel waits for ResumeChannel, which leaves PlaySfx time to set the volume before
  // anything is heard.
  Channel = plat::CueSound(s->SoundObj);
  s->Channel = Channel;
}

// An unknown name plays nothing. With Active at 0 the effect is still cued but not resumed, so it
// stays silent.
void T_Sound_Player::PlaySfx(const std::string& name) {
  for (int slot = 0; slot < 19; ++slot) {
    if (name != kEffects[slot].name) continue;
    CueSoundObj(slot);
    if (Active) {
      UpdateVolume();
      plat::ResumeChannel(Channel);
    }
    return;
  }
}

void T_Sound_Player::UpdateVolume() {
  // Without a player yet the effect keeps full volume rather than failing.
  if (T_profile::Me) plat::SetChannelVolume(Channel, T_profile::Me->byte_Volume_sound / 255.0f);
}

void ModuleInit_Sound() {
  if (!ModuleInit_FirstRun(sound_started)) return;
  // The effects decode while the rest of start-up runs; the sound player then only collects them.
  std::vector<std::string> files;
  // These must be the same file names LoadSFX asks for, or the early decoding would not serve it.
  for (const Effect& e : kEffects) files.push_back(e.file);
  plat::PrefetchSounds(files);
  ModuleInit_DebugLog();
  T_DebugLog::NewPrint("Sound and Music Start");
  const bool openal = plat::EnableOpenALAudio();
  // The log names the driver that really plays: where the one asked for cannot be selected, the
  // silent output stays and is named.
  if (plat::SetAudioDriver(openal ? "openal" : "DirectSound"))
    T_DebugLog::NewPrint(openal ? "Sound Diver: Openal" : "Sound Diver: DirectSound");
  else
    T_DebugLog::NewPrint("Sound Diver: " + plat::CurrentAudioDriver());
  T_DebugLog::NewPrint("Sound Drivers available:");
  const std::vector<std::string> drivers = plat::AudioDrivers();
  // Logs ten drivers at most, numbered 0 to 9.
  for (int i = 0; i <= 9 && i < static_cast<int>(drivers.size()); ++i) {
    plat::Print("Sound driver " + plat::StringFromInt(i) + ": " + drivers[i]);
    T_DebugLog::NewPrint("Sound Drivers number " + plat::StringFromInt(i) + ": " + drivers[i]);
  }
}

void ResetSoundForTests() { sound_started = false; }

#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.hpp"
#include "framework/text/text_box.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/event_invention.hpp"
#include "gameplay/event_person.hpp"
#include "gameplay/match_effects.hpp"

// A board whose needs and parts are set by hand, with every sound started and every score change
// noted on the virtual clock, in ms since the build.
class TurnTest : public BoardTest {
 protected:
  void TearDown() override {
    Current_PantallaEndLevel.reset();
    BoardTest::TearDown();
  }

  // people people below their maximum, with happiness 0 and no needs; envy sets the ranking size.
  void Board(int people, int kinds = 5, int envy = 0, bool speedup = false) {
    T_profile::Me->byte_SpeedupAble = speedup ? 1 : 0;
    Create_Nivel(kinds, people, envy);
    for (const auto& p : Lista_Personas.Snapshot()) {
      p->Felicidad = 0;
      p->Textbox_PuntosFelicidad->MyTexto = "0";
      Needs(*p, {});
    }
  }
  static std::shared_ptr<T_Persona> P(int i) { return Lista_Personas.ValueAtIndex(i); }

  // Needs of the given kinds at positions 0, 1, 2... or at the positions given.
  static void Needs(T_Persona& p, std::initializer_list<int> kinds, std::vector<int> at = {}, int hidden_at = -1) {
    for (const auto& n : p.Array_Necesidad.Snapshot()) n->DeleteMe();
    p.Array_Necesidad.Clear();
    p.Array_SlotsXCoords.fill(0);
    int i = 0;
    for (const int k : kinds) {
      const int pos = at.empty() ? i : at[static_cast<std::size_t>(i)];
      const float x = p.X + 40.0f * static_cast<float>(pos + 1) + 20.0f;
      const auto n = T_Pieza::CreateMePieza(x, p.y, i == hidden_at ? 7 : k, kUbicacion_Necesidad);
      n->CaracteristicaId = k;
      n->SlotNumber = pos;
      p.Array_SlotsXCoords[static_cast<std::size_t>(pos)] = static_cast<int>(x);
      p.Array_Necesidad.AddLast(n);
      ++i;
    }
  }
  static std::vector<std::shared_ptr<T_Pieza>> Parts(std::initializer_list<int> kinds) {
    std::vector<std::shared_ptr<T_Pieza>> out;
    for (const int k : kinds) {
      Current_Invento->Agrandar_Conjunto(k);
      out.push_back(Lista_PiezasInvento.Last());
    }
    return out;
  }

  void Build() {
    t0 = plat::MilliSecs();
    last_channel = Current_SoundPlayer->Channel;
    last_score = T_profile::Me->Player_Score;
    Current_Invento->Check_Key();
    Note();
  }
  int Now() const { return plat::MilliSecs() - t0; }
  // Steps for ms, noting sounds and score changes after each step.
  void Run(int ms, const std::function<void()>& each = nullptr) {
    for (int i = 0; i < ms / 5; ++i) {
      Tick();
      Note();
      if (each) each();
    }
  }
  // The first time the sound was started at or after `from`, -1 when never.
  int SoundAt(const std::string& file, int from = 0) const {
    for (const auto& [t, f] : sounds)
      if (f == file && t >= from) return t;
    return -1;
  }
  int Count(const std::string& file) const {
    int n = 0;
    for (const auto& s : sounds) n += s.second == file;
    return n;
  }

  template <typename T>
  static int OnBoard() {
    int n = 0;
    for (const auto& o : Lista_Objetos.Snapshot()) n += std::dynamic_pointer_cast<T>(o) != nullptr;
    return n;
  }
  template <typename T>
  static int Queued(TList<T_Persona_Evento>& q) {
    int n = 0;
    q.ForEach([&](const std::shared_ptr<T_Persona_Evento>& e) { n += std::dynamic_pointer_cast<T>(e) != nullptr; });
    return n;
  }

  int t0 = 0;
  std::vector<std::pair<int, std::string>> sounds;
  std::vector<int> score_times;  // one entry per point, at the time it was added

  void Note() {
    if (Current_SoundPlayer->Channel != last_channel) {
      last_channel = Current_SoundPlayer->Channel;
      sounds.emplace_back(Now(), plat::ChannelFile(last_channel));
    }
    for (; last_score < T_profile::Me->Player_Score; ++last_score) score_times.push_back(Now());
  }

 private:
  plat::Channel last_channel;
  int last_score = 0;
};

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/face.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "support/headless.hpp"

// A software screen, an empty draw list, the console collected, and faces made from the pictures
// beside the test program.
class FaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::OpenScreen();
    testenv::ResetFramework();
    ModuleInit_Cara();
    plat::ClearRandScript();
    plat::SeedRnd(1234);
    plat::CapturePrint(&printed);
  }
  void TearDown() override {
    plat::CapturePrint(nullptr);
    plat::ClearRandScript();
    testenv::ResetFramework();
  }

  // A face as a person makes one, in one of the people's colours.
  static std::shared_ptr<T_cara> MakeFace(float x, float y, int colour = 0) {
    static const int colours[6][3] = {{100, 230, 100}, {230, 100, 100}, {108, 115, 255},
                                      {200, 200, 100}, {100, 200, 200}, {200, 100, 200}};
    auto face = T_cara::createCara(x, y);
    face->SetupColors(colours[colour % 6][0], colours[colour % 6][1], colours[colour % 6][2]);
    face->CreateRandom();
    return face;
  }

  // The mood a person gives its face for happiness h of max.
  static void SetMood(T_cara& face, int h, int max) {
    face.Parte_Boca->Mood_TristeFeliz(h, max);
    const auto pct = static_cast<std::uint8_t>(h > max ? 100 : (h < 0 ? 0 : h * 100 / max));
    face.Parte_Ceja->Angulo = face.GetRotation_Ceja_Der(pct);
    face.Parte_Ceja_izk->Angulo = face.GetRotation_Ceja_Izk(pct);
    face.Parte_ParpadoInf->y = face.GetPosition_ParpadoInf_Der(pct);
    face.Parte_ParpadoInf_izk->y = face.GetPosition_ParpadoInf_Izk(pct);
  }

  static void DrawList() {
    Lista_Objetos.ForEach([](const std::shared_ptr<T_Objeto>& o) { o->DrawMe(); });
  }

  std::vector<std::string> printed;
};

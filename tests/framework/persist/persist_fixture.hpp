/*
 * Gives the persistence tests a disposable folder tree and the tools to inspect files byte by
 * byte. SetUp redirects the global Data_Folder and the process's current folder, and TearDown
 * undoes both before deleting the tree, so a derived fixture that overrides TearDown has to call
 * this one as well. Bytes builds expected file contents without using the code under test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/persist/data_folder.hpp"
#include "platform/filesys.hpp"
#include "platform/system.hpp"

// A private data folder per test, the console captured, and the current folder moved to an empty
// program folder (where "achiBackDef0.png" is looked for).
class PersistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qvx_persist_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    Data_Folder = root_ + "/data/";
    app_ = root_ + "/app/";
    std::filesystem::create_directories(Data_Folder);
    std::filesystem::create_directories(app_);
    old_cwd_ = plat::CurrentDir();
    ASSERT_TRUE(plat::ChangeDir(app_));
    plat::CapturePrint(&printed_);
  }
  void TearDown() override {
    plat::CapturePrint(nullptr);
    plat::ChangeDir(old_cwd_);
    Data_Folder.clear();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // A file that cannot be opened reads as empty, the same as an empty file.
  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool Printed(const std::string& line) const {
    for (const auto& l : printed_)
      if (l == line) return true;
    return false;
  }

  std::string root_, app_, old_cwd_;
  std::vector<std::string> printed_;
};

// Little-endian bytes built by hand, the way another program (or an older build) would write them.
struct Bytes {
  std::vector<std::uint8_t> v;
  Bytes& i32(std::int32_t x) {
    // Goes through unsigned so that shifting a negative number is well defined: -7 becomes F9 FF
    // FF FF.
    for (int k = 0; k < 4; ++k) v.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(x) >> (8 * k)));
    return *this;
  }
  Bytes& u8(int x) {
    v.push_back(static_cast<std::uint8_t>(x));
    return *this;
  }
  Bytes& f32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(static_cast<std::int32_t>(u));
  }
  Bytes& raw(const std::string& s) {
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  // A string is its byte count in four bytes, then its characters with no terminator: "Ann" takes
  // seven bytes.
  Bytes& str(const std::string& s) { return i32(static_cast<std::int32_t>(s.size())).raw(s); }
};

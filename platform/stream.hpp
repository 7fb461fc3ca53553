#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Binary streams, little-endian. Reading past the end yields zeros; a string count above kMaxStringCount
// (or below zero) marks the stream corrupt instead of allocating.
namespace plat {

constexpr int kMaxStringCount = 64 * 1024;

class TStream {
 public:
  static std::shared_ptr<TStream> FromMemory(std::vector<std::uint8_t> bytes);
  static std::shared_ptr<TStream> FromFileForWriting(const std::string& path);
  ~TStream();
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  bool Eof() const;
  int Pos() const;
  int Size() const;
  void Seek(int pos);
  bool Corrupt() const { return corrupt_; }
  void MarkCorrupt() { corrupt_ = true; }

  std::size_t Read(void* dst, std::size_t n);  // fills the rest with zeros past the end
  void Write(const void* src, std::size_t n);
  bool Flush(bool sync_to_disk);
  bool Close();  // false when a write or the close failed

 private:
  TStream() = default;
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::FILE* file_ = nullptr;
  bool corrupt_ = false;
  bool write_failed_ = false;
};
using Stream = std::shared_ptr<TStream>;

// The most a reader takes from one file unless it asks for less: more than any file of the game.
constexpr std::size_t kMostFileBytes = std::size_t{64} << 20;

// Paths may carry the prefixes "littleendian::" (the byte order, which is always little-endian here)
// and "incbin::" (a file embedded with IncbinAdd). Null when the file cannot be opened.
// Reading takes a regular file only (a link is followed to it): a pipe, a device or a folder gives
// null at once, and so does a file of more than `most` bytes, which is not read at all.
Stream ReadStream(const std::string& path, std::size_t most = kMostFileBytes);
Stream ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::size_t most = kMostFileBytes);
bool CanOpenForReading(const std::string& path);  // a regular file this process may open
// Writing creates or truncates a regular file; a link, a pipe, a device or a folder at the path
// gives null and is left as it is.
Stream WriteStream(const std::string& path);
bool CloseStream(const Stream& s);  // false when writing failed

int ReadByte(const Stream& s);    // 0..255
int ReadShort(const Stream& s);   // 0..65535
int ReadInt(const Stream& s);
float ReadFloat(const Stream& s);
std::string ReadString(const Stream& s, int count);  // count characters, NUL-padded past the end
bool Eof(const Stream& s);

void WriteByte(const Stream& s, int v);
void WriteShort(const Stream& s, int v);
void WriteInt(const Stream& s, int v);
void WriteFloat(const Stream& s, float v);
void WriteString(const Stream& s, const std::string& text);  // one byte per character, no count

// Embedded files, opened as "incbin::" + name.
void IncbinAdd(const std::string& name, const void* data, std::size_t length);
bool IncbinFind(const std::string& name, const std::uint8_t** data, std::size_t* length);

}  // namespace plat

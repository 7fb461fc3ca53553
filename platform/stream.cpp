/*
 * Reads a whole file or embedded block into memory and serves it through a stream with a position,
 * while writing goes through a stdio file. A TStream is therefore either a memory reader, with
 * file_ null, or a file writer. Path prefixes are stripped first and decide between the embedded
 * table and the disk. The typed readers and writers all pass through Read and Write, which report
 * no error to them: missing input reads as zeros, and a failed write is remembered until Flush or
 * Close returns it.
 */
#include "platform/stream.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/image.hpp"
#include "platform/strings.hpp"

namespace plat {

namespace {
// Points at bytes the table does not own; they must stay in place as long as the entry is used.
struct Embedded {
  const std::uint8_t* data;
  std::size_t length;
};
std::map<std::string, Embedded>& Incbins() {
  // Built at the first call, so IncbinAdd works even from the static initialisers of other source
  // files, whatever order they run in.
  static std::map<std::string, Embedded> table;
  return table;
}

std::string StripPrefixes(std::string path, bool* embedded) {
  *embedded = false;
  // Repeats until no prefix is left, so they may come in either order.
  // "littleendian::incbin::a.png" loses 14 and then 8 characters, leaving "a.png" with embedded
  // set.
  for (bool again = true; again;) {
    again = false;
    if (StringStartsWith(path, "littleendian::")) path = path.substr(14), again = true;
    if (StringStartsWith(path, "incbin::")) path = path.substr(8), *embedded = true, again = true;
  }
  return path;
}

// A descriptor on a regular file only. The open does not wait (a pipe's would, for the other end),
// and a pipe, a device or a folder is refused: their reads and writes would wait or never end.
int OpenRegular(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  // The check is made on the open descriptor, so the path cannot come to mean something else
  // between check and use. Setting the flags to 0 then removes O_NONBLOCK, which was wanted for
  // the open alone.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The whole file into out; false when it holds more than `most` bytes (it is not read then) or a
// read fails.
bool ReadAtMost(int fd, std::size_t most, std::vector<std::uint8_t>& out) {
  struct stat st {};
  // Checked before reserve, so an oversized file costs no memory.
  if (fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > most) return false;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.size() + static_cast<std::size_t>(n) > most) return false;  // it grew while being read
    out.insert(out.end(), buf, buf + n);
  }
}
}  // namespace

std::shared_ptr<TStream> TStream::FromMemory(std::vector<std::uint8_t> bytes) {
  std::shared_ptr<TStream> s(new TStream());
  s->bytes_ = std::move(bytes);
  return s;
}

std::shared_ptr<TStream> TStream::FromFileForWriting(const std::string& path) {
  // Never through a link, and never into a pipe (whose open would wait for a reader) or a device.
  const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  // On success the FILE owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  std::FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    return nullptr;
  }
  std::shared_ptr<TStream> s(new TStream());
  s->file_ = f;
  return s;
}

// The result of this Close is lost, so a writer who needs to know that the data went out must call
// CloseStream first.
TStream::~TStream() { Close(); }

bool TStream::Eof() const { return file_ ? false : pos_ >= bytes_.size(); }
int TStream::Pos() const { return file_ ? static_cast<int>(std::ftell(file_)) : static_cast<int>(pos_); }
int TStream::Size() const { return static_cast<int>(bytes_.size()); }
void TStream::Seek(int pos) {
  if (!file_) pos_ = pos < 0 ? 0 : static_cast<std::size_t>(pos);
}

std::size_t TStream::Read(void* dst, std::size_t n) {
  auto* out = static_cast<std::uint8_t*>(dst);
  std::size_t got = 0;
  if (!file_ && pos_ < bytes_.size()) {
    got = std::min(n, bytes_.size() - pos_);
    std::memcpy(out, bytes_.data() + pos_, got);
  }
  if (got < n) std::memset(out + got, 0, n - got);
  // Moves on by the full n even when fewer bytes were left. With 6 bytes and the position at 4,
  // Read of 4 returns 2, fills the other two with zeros and leaves the position at 8, where Eof is
  // true.
  pos_ += n;
  return got;
}

void TStream::Write(const void* src, std::size_t n) {
  if (!file_ || n == 0) return;
  if (std::fwrite(src, 1, n, file_) != n) write_failed_ = true;
}

bool TStream::Flush(bool sync_to_disk) {
  if (!file_) return true;
  if (std::fflush(file_) != 0) write_failed_ = true;
  // After fflush, since fsync covers just what has already left the stdio buffer.
  if (sync_to_disk && fsync(fileno(file_)) != 0) write_failed_ = true;
  return !write_failed_;
}

bool TStream::Close() {
  if (!file_) return !write_failed_;
  // fclose writes out what is still buffered, so a full disk may show up only here. file_ is then
  // cleared, which makes a second Close harmless and lets it return the same result.
  if (std::fclose(file_) != 0) write_failed_ = true;
  file_ = nullptr;
  return !write_failed_;
}

Stream ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::size_t most) {
  bool embedded = false;
  const std::string name = StripPrefixes(path, &embedded);
  out.clear();
  if (embedded) {
    const std::uint8_t* data = nullptr;
    std::size_t len = 0;
    if (!IncbinFind(name, &data, &len)) return nullptr;
    out.assign(data, data + len);
    // The stream gets its own copy, so the caller may change or move out without disturbing it.
    return TStream::FromMemory(out);
  }
  const int fd = OpenRegular(name, O_RDONLY);
  if (fd < 0) return nullptr;
  const bool read = ReadAtMost(fd, most, out);
  close(fd);
  if (!read) {
    // A failed read may have left part of the file in out; the caller gets nothing rather than a
    // piece.
    out.clear();
    return nullptr;
  }
  return TStream::FromMemory(out);
}

Stream ReadStream(const std::string& path, std::size_t most) {
  std::vector<std::uint8_t> bytes;
  return ReadFileBytes(path, bytes, most);
}

bool CanOpenForReading(const std::string& path) {
  bool embedded = false;
  const std::string name = StripPrefixes(path, &embedded);
  if (embedded) {
    const std::uint8_t* data = nullptr;
    std::size_t len = 0;
    return IncbinFind(name, &data, &len);
  }
  // Opens just as ReadFileBytes does, so a folder or a pipe answers false here too.
  const int fd = OpenRegular(name, O_RDONLY);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

Stream WriteStream(const std::string& path) {
  bool embedded = false;
  const std::string name = StripPrefixes(path, &embedded);
  // Embedded data cannot be written.
  if (embedded) return nullptr;
  ForgetPicture(name);  // whatever was decoded from it is about to be stale
  return TStream::FromFileForWriting(name);
}

bool CloseStream(const Stream& s) { return s ? s->Close() : false; }

namespace {
template <typename T>
T ReadRaw(const Stream& s) {
  // Zeroed first, so a null stream gives 0; a 0 alone therefore does not tell a stored zero from
  // the end of the data.
  std::uint8_t b[sizeof(T)] = {};
  if (s) s->Read(b, sizeof b);
  T v{};
  std::memcpy(&v, b, sizeof v);  // the machines we build for are little-endian
  return v;
}
template <typename T>
void WriteRaw(const Stream& s, T v) {
  if (s) s->Write(&v, sizeof v);
}
}  // namespace

int ReadByte(const Stream& s) { return ReadRaw<std::uint8_t>(s); }
// Unsigned: the bytes FF FF give 65535, not -1, so a value written as -1 by WriteShort does not
// come back negative.
int ReadShort(const Stream& s) { return ReadRaw<std::uint16_t>(s); }
int ReadInt(const Stream& s) { return ReadRaw<std::int32_t>(s); }
float ReadFloat(const Stream& s) { return ReadRaw<float>(s); }

std::string ReadString(const Stream& s, int count) {
  if (!s) return "";
  // The count often comes from the data itself, so it is checked before memory is set aside for
  // it. Within the limit the result has exactly count characters, padded with NULs when the data
  // ends early.
  if (count < 0 || count > kMaxStringCount) {
    s->MarkCorrupt();
    return "";
  }
  std::string r(static_cast<std::size_t>(count), '\0');
  s->Read(r.data(), r.size());
  return r;
}

// A null stream counts as ended, so a loop that reads until Eof stops at once.
bool Eof(const Stream& s) { return !s || s->Eof(); }

void WriteByte(const Stream& s, int v) { WriteRaw<std::uint8_t>(s, static_cast<std::uint8_t>(v)); }
void WriteShort(const Stream& s, int v) { WriteRaw<std::uint16_t>(s, static_cast<std::uint16_t>(v)); }
void WriteInt(const Stream& s, int v) { WriteRaw<std::int32_t>(s, v); }
void WriteFloat(const Stream& s, float v) { WriteRaw<float>(s, v); }
void WriteString(const Stream& s, const std::string& text) {
  if (s) s->Write(text.data(), text.size());
}

void IncbinAdd(const std::string& name, const void* data, std::size_t length) {
  // A name added again replaces the earlier entry.
  Incbins()[name] = Embedded{static_cast<const std::uint8_t*>(data), length};
}

bool IncbinFind(const std::string& name, const std::uint8_t** data, std::size_t* length) {
  const auto it = Incbins().find(name);
  // data and length are left untouched when the name is unknown.
  if (it == Incbins().end()) return false;
  *data = it->second.data;
  *length = it->second.length;
  return true;
}

}  // namespace plat

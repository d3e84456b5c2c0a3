/*
 * Keeps a built font atlas in a file of the user's cache folder, so that a later run can hand it
 * to ImGui instead of rasterising the font again. Capture copies an atlas into Contents and Write
 * stores that under a key; Read accepts a file only when its checksum, key and font file still
 * match, and Restore feeds the result through ImGui's own build by swapping in a different font
 * builder. The key describes the program build, the font configuration and the pictures. An empty
 * key or file name turns both Read and Write off, and a failure is reported as false.
 */
#include "platform/ui/ui_atlas_cache.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ui/picture.h"

namespace platform::ui::atlas_cache {

namespace {

// Eight bytes without a terminating zero, so they are written and compared by size and not as a C
// string.
constexpr char kMagic[8] = {'V', 'S', 'T', 'R', 'A', 'T', 'L', '1'};
// Far more than any atlas; a larger file is not ours.
constexpr size_t kLargestFile = size_t(64) << 20;
// Bounds the pixel buffer Read allocates: 8192 times 8192 is 67108864 bytes, the same as the
// largest file.
constexpr int kLargestSide = 8192;
// Caps each count read from a file, and the length of the saved key as well.
constexpr uint32_t kMostItems = 1u << 20;

// The 64-bit FNV-1a hash: each byte is mixed in before the multiplication. Passing an earlier
// result as `hash` continues it over more data. It detects damage to the file and names files; it
// is not a cryptographic hash.
uint64_t Fnv64(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value) {
    // Sixteen digits and the terminating zero. Leading zeros are kept, so the length is the same
    // for every value.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The main program's GNU build identity, in hex ("" when it has none).
std::string BuildId() {
    std::string id;
    // Walks the note segments of the first loaded object in memory. The callback's return of 1
    // ends the iteration, both when the identity is found and when the program has none.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto& out = *static_cast<std::string*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                const auto* at =
                    reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
                const unsigned char* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const unsigned char* name = at + sizeof(ElfW(Nhdr));
                    // Name and contents are each padded to 4 bytes. A note with a 4-byte name and
                    // a 20-byte identity takes 12 + 4 + 20 = 36 bytes with its header, and gives
                    // 40 hex digits.
                    const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
                    const unsigned char* next = desc + ((note->n_descsz + 3) & ~3u);
                    // A note that claims to run past its segment ends the walk before its contents
                    // are read.
                    if (next > end) break;
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                        std::memcmp(name, "GNU", 4) == 0) {
                        for (uint32_t k = 0; k < note->n_descsz; ++k) {
                            char two[3];
                            std::snprintf(two, sizeof two, "%02x", desc[k]);
                            out += two;
                        }
                        return 1;
                    }
                    at = next;
                }
            }
            return 1;  // the first object is the program itself: stop there
        },
        &id);
    return id;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Home() {
    return Env("HOME");
}

// $XDG_<which>_HOME when it is an absolute path, else ~/fallback.
std::string XdgHome(const char* variable, const char* fallback) {
    std::string value = Env(variable);
    if (!value.empty() && value[0] == '/') return value;
    const std::string home = Home();
    // Without an absolute HOME there is no folder at all, rather than one relative to the current
    // directory.
    return home.empty() || home[0] != '/' ? "" : home + "/" + fallback;
}

std::string CacheFolder() {
    const std::string base = XdgHome("XDG_CACHE_HOME", ".cache");
    return base.empty() ? "" : base + "/vistrel";
}

// What fontconfig's choice of a font depends on: its configuration files and
// the font folders and caches (their times change when fonts come or go).
std::string FontconfigStamp() {
    // The stamp is plain text that becomes part of the key. A missing path is written as " -", so
    // creating it later changes the key too. Only the listed paths themselves are looked at, not
    // what lies below them; Read checks the chosen font file separately.
    std::string stamp;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        stamp += std::string(name) + "=" + Env(name) + "\n";
    const std::string config = XdgHome("XDG_CONFIG_HOME", ".config");
    const std::string cache = XdgHome("XDG_CACHE_HOME", ".cache");
    const std::string data = XdgHome("XDG_DATA_HOME", ".local/share");
    const std::string home = Home();
    const std::string paths[] = {"/etc/fonts",
                                 "/etc/fonts/fonts.conf",
                                 "/etc/fonts/conf.d",
                                 "/usr/share/fonts",
                                 "/usr/local/share/fonts",
                                 "/var/cache/fontconfig",
                                 config + "/fontconfig",
                                 config + "/fontconfig/fonts.conf",
                                 config + "/fontconfig/conf.d",
                                 cache + "/fontconfig",
                                 data + "/fonts",
                                 home + "/.fonts",
                                 home + "/.fonts.conf"};
    for (const std::string& path : paths) {
        int64_t size = 0, time = 0;
        const bool there = Stamp(path, size, time);
        stamp +=
            path + (there ? " " + std::to_string(size) + " " + std::to_string(time) : " -") + "\n";
    }
    return stamp;
}

// The pictures by where their painting code lies in its program or library.
std::string PictureList(std::span<const Picture* const> pictures) {
    std::string list;
    for (const Picture* picture : pictures) {
        Dl_info info{};
        const void* code = reinterpret_cast<const void*>(picture->sample);
        uintptr_t offset = reinterpret_cast<uintptr_t>(code);
        std::string module = "?";
        if (dladdr(code, &info) && info.dli_fbase) {
            // Load addresses can differ from run to run, but the distance from the module's base
            // does not: code at 0x7f0000005230 in a module at 0x7f0000001000 is listed as 16944.
            // If dladdr finds no module, the raw address stays under "?".
            offset -= reinterpret_cast<uintptr_t>(info.dli_fbase);
            module = info.dli_fname && *info.dli_fname ? info.dli_fname : "program";
            // Only the file name counts, so the same library in another folder gives the same
            // list.
            const size_t slash = module.rfind('/');
            if (slash != std::string::npos) module.erase(0, slash + 1);
        }
        list += "picture " + std::to_string(picture->size) + " " + module + "+" +
                std::to_string(offset) + "\n";
    }
    return list;
}

std::string ProgramName() {
    char path[4096];
    // readlink adds no terminating zero, so the string is made from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string name = n > 0 ? std::string(path, size_t(n)) : "program";
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The name becomes part of a file name: "my app.bin" turns into "my_app_bin".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return name.empty() ? "program" : name;
}

// --- the file ------------------------------------------------------------

class Writer {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        out.insert(out.end(), p, p + size);
    }
    template <typename T>
    void Value(T value) {
        Bytes(&value, sizeof value);
    }
    // The length comes first and no terminating zero follows; Reader::Text expects the same.
    void Text(const std::string& text) {
        Value(uint32_t(text.size()));
        Bytes(text.data(), text.size());
    }
    std::vector<unsigned char> out;
};

// Steps through bytes it does not own, which must outlive it. Each read first compares its size
// with what is left, so a cut-off file gives false and not a read past the end. After a failure
// the caller gives up; Text and Count may already have moved past the length.
class Reader {
  public:
    Reader(const unsigned char* data, size_t size) : at_(data), end_(data + size) {}
    bool Bytes(void* out, size_t size) {
        if (size_t(end_ - at_) < size) return false;
        std::memcpy(out, at_, size);
        at_ += size;
        return true;
    }
    template <typename T>
    bool Value(T& value) {
        return Bytes(&value, sizeof value);
    }
    bool Text(std::string& text, uint32_t largest) {
        uint32_t size = 0;
        if (!Value(size) || size > largest || size_t(end_ - at_) < size) return false;
        text.assign(reinterpret_cast<const char*>(at_), size);
        at_ += size;
        return true;
    }
    // A count of items of `itemBytes` each that the rest of the file can hold.
    bool Count(uint32_t& count, size_t itemBytes) {
        // Dividing what is left avoids an overflow in count times size. With 100 bytes left and
        // items of 12 bytes, 8 pass and 9 are refused, so a false count cannot cause a huge
        // resize.
        return Value(count) && count <= kMostItems && size_t(end_ - at_) / itemBytes >= count;
    }
    bool AtEnd() const { return at_ == end_; }

  private:
    const unsigned char* at_;
    const unsigned char* end_;
};

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& data) {
    // O_NOFOLLOW refuses a symbolic link as the last part of the path.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    // The checks go through the open descriptor, so they concern the very file that is read, even
    // if the path is replaced meanwhile.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
              size_t(info.st_size) <= kLargestFile;
    if (ok) {
        data.resize(size_t(info.st_size));
        size_t got = 0;
        while (ok && got < data.size()) {
            const ssize_t n = read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            // A read of 0 bytes means the file became shorter since fstat; it counts as a failure.
            ok = n > 0;
            if (ok) got += size_t(n);
        }
    }
    close(fd);
    return ok;
}

// Makes one level only, open to the user alone; an existing folder keeps its permissions.
bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The restoring build's contents, for the builder's plain function.
const Contents* restoring = nullptr;

// Runs inside atlas->Build() in place of the rasteriser, with `restoring` set by Restore. All
// comparisons come before the texture is replaced, so a mismatch returns false with the old pixels
// still there.
bool RestoringBuild(ImFontAtlas* atlas) {
    const Contents& c = *restoring;
    if (atlas->ConfigData.Size != 1 || !atlas->ConfigData[0].DstFont ||
        atlas->ConfigData[0].SizePixels != c.fontSize)
        return false;
    // Init adds ImGui's own rectangles to those the program asked for, so the count can be
    // compared only after it.
    ImFontAtlasBuildInit(atlas);
    if (atlas->CustomRects.Size != int(c.rects.size())) return false;
    for (int i = 0; i < atlas->CustomRects.Size; ++i) {
        const ImFontAtlasCustomRect& r = atlas->CustomRects[i];
        const Rect& saved = c.rects[size_t(i)];
        if (r.Width != saved.width || r.Height != saved.height || saved.x + saved.width > c.width ||
            saved.y + saved.height > c.height)
            return false;
    }
    atlas->TexID = nullptr;
    // Frees the old pixels before their pointer is overwritten below.
    atlas->ClearTexData();
    atlas->TexWidth = c.width;
    atlas->TexHeight = c.height;
    atlas->TexUvScale = ImVec2(1.0f / float(c.width), 1.0f / float(c.height));
    atlas->TexUvWhitePixel = ImVec2(0, 0);
    // The rectangles need their saved places before the finishing step, which draws ImGui's own
    // shapes into them and works out the white pixel from them.
    for (int i = 0; i < atlas->CustomRects.Size; ++i) {
        atlas->CustomRects[i].X = c.rects[size_t(i)].x;
        atlas->CustomRects[i].Y = c.rects[size_t(i)].y;
    }
    // The atlas frees this buffer with ImGui's allocator, so it must come from there. It is a
    // copy: the contents need not outlive the build.
    atlas->TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(c.alpha.size()));
    std::memcpy(atlas->TexPixelsAlpha8, c.alpha.data(), c.alpha.size());
    ImFontConfig& config = atlas->ConfigData[0];
    // Setting up the font clears its old glyphs, so it has to come before they are added. Read has
    // refused code points above 0xFFFF, so a 16-bit ImWchar holds each one.
    ImFontAtlasBuildSetupFont(atlas, config.DstFont, &config, c.ascent, c.descent);
    for (const Glyph& g : c.glyphs)
        config.DstFont->AddGlyph(&config, ImWchar(g.codepoint), g.x0, g.y0, g.x1, g.y1, g.u0, g.v0,
                                 g.u1, g.v1, g.advanceX);
    // Also builds the font's lookup tables, so every glyph has to be in place by now.
    ImFontAtlasBuildFinish(atlas);
    return true;
}

}  // namespace

// Leaves `size` and `timeNs` untouched when it fails. stat follows symbolic links, so the time is
// that of the target.
bool Stamp(const std::string& path, int64_t& size, int64_t& timeNs) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return false;
    size = int64_t(info.st_size);
    timeNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// The whole text is the key, not a hash of it, so Read compares every part exactly. The build
// identity is looked up once per run, the font stamp at each call.
std::string Key(std::span<const Picture* const> pictures) {
    static const std::string build = BuildId();
    if (build.empty() || CacheFolder().empty()) return "";
    return "build " + build + "\n" + FontconfigStamp() + PictureList(pictures);
}

std::string FileFor(std::span<const Picture* const> pictures) {
    const std::string folder = CacheFolder();
    if (folder.empty()) return "";
    // Only the pictures enter the name. A new build or changed fonts give the same name with
    // another key, so the next Write replaces the old file.
    const std::string list = PictureList(pictures);
    // One file per program and set of pictures: a dialog window's atlas has its own.
    return folder + "/atlas-" + ProgramName() + "-" + Hex(Fnv64(list.data(), list.size())) + ".bin";
}

// Takes the fields in exactly the order Write puts them; a change to one needs the same change to
// the other. `out` is touched only when everything has passed.
bool Read(const std::string& file, const std::string& key, Contents& out) {
    std::vector<unsigned char> data;
    if (key.empty() || file.empty() || !ReadWholeFile(file, data) ||
        data.size() < sizeof kMagic + sizeof(uint64_t))
        return false;
    // The checksum at the end covers everything before it.
    uint64_t sum = 0;
    // Copied out because the sum may lie at an address not aligned for a 64-bit value.
    std::memcpy(&sum, data.data() + data.size() - sizeof sum, sizeof sum);
    if (Fnv64(data.data(), data.size() - sizeof sum) != sum) return false;
    Reader r(data.data(), data.size() - sizeof sum);
    char magic[sizeof kMagic];
    std::string savedKey;
    Contents c;
    int32_t width = 0, height = 0;
    // The key is compared before the fields after it are used. Both sides are checked for range
    // here, before their product sizes the pixel buffer.
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
        !r.Text(savedKey, kMostItems) || savedKey != key || !r.Text(c.fontFile, 4096) ||
        !r.Value(c.fontFileSize) || !r.Value(c.fontFileTime) || !r.Value(c.fontSize) ||
        !r.Value(c.ascent) || !r.Value(c.descent) || !r.Value(width) || !r.Value(height) ||
        width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return false;
    c.width = width, c.height = height;
    c.alpha.resize(size_t(width) * size_t(height));
    uint32_t count = 0;
    if (!r.Bytes(c.alpha.data(), c.alpha.size()) || !r.Count(count, sizeof(Rect))) return false;
    c.rects.resize(count);
    for (Rect& rect : c.rects)
        if (!r.Value(rect)) return false;
    if (!r.Count(count, sizeof(Glyph))) return false;
    c.glyphs.resize(count);
    for (Glyph& glyph : c.glyphs)
        if (!r.Value(glyph) || glyph.codepoint > 0xFFFF) return false;
    if (!r.Count(count, sizeof(uint32_t))) return false;
    c.pictures.resize(count);
    for (std::vector<uint8_t>& picture : c.pictures) {
        uint32_t bytes = 0;
        if (!r.Count(bytes, 1)) return false;
        picture.resize(bytes);
        if (!r.Bytes(picture.data(), bytes)) return false;
    }
    // Bytes left over mean that the file does not have the layout expected here.
    if (!r.AtEnd()) return false;
    // A font file changed since (an update of the font package) is read again.
    if (!c.fontFile.empty()) {
        int64_t size = 0, time = 0;
        if (!Stamp(c.fontFile, size, time) || size != c.fontFileSize || time != c.fontFileTime)
            return false;
    }
    out = std::move(c);
    return true;
}

// The pixels are stored without a count, since Read works it out from width and height; a buffer
// of another size would shift all that follows.
bool Write(const std::string& file, const std::string& key, const Contents& c) {
    if (key.empty() || file.empty() || c.alpha.size() != size_t(c.width) * size_t(c.height))
        return false;
    const size_t slash = file.rfind('/');
    const std::string folder = file.substr(0, slash);
    const size_t parent = folder.rfind('/');
    // Makes at most the last two folders of the path, the outer one first; anything above them
    // must exist already.
    if (slash == std::string::npos || parent == std::string::npos ||
        !MakeFolder(folder.substr(0, parent)) || !MakeFolder(folder))
        return false;
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Text(key);
    w.Text(c.fontFile);
    w.Value(c.fontFileSize);
    w.Value(c.fontFileTime);
    w.Value(c.fontSize);
    w.Value(c.ascent);
    w.Value(c.descent);
    w.Value(int32_t(c.width));
    w.Value(int32_t(c.height));
    w.Bytes(c.alpha.data(), c.alpha.size());
    w.Value(uint32_t(c.rects.size()));
    for (const Rect& rect : c.rects) w.Value(rect);
    w.Value(uint32_t(c.glyphs.size()));
    for (const Glyph& glyph : c.glyphs) w.Value(glyph);
    w.Value(uint32_t(c.pictures.size()));
    for (const std::vector<uint8_t>& picture : c.pictures) {
        w.Value(uint32_t(picture.size()));
        w.Bytes(picture.data(), picture.size());
    }
    // The sum is computed before it is appended, so it covers everything but itself.
    w.Value(Fnv64(w.out.data(), w.out.size()));
    // The temporary file stands in the same folder, so the rename stays within one file system and
    // replaces the old file in one step. Another program reading at that moment finds the old file
    // or the new one, never half of one.
    std::string temporary = file + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    size_t put = 0;
    bool ok = true;
    while (ok && put < w.out.size()) {
        // write may take only part of the data; the loop goes on from `put`.
        const ssize_t n = write(fd, w.out.data() + put, w.out.size() - put);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) put += size_t(n);
    }
    // close comes first so that the descriptor is released even after a failed write, and its own
    // error counts too. The rename happens only if everything before it succeeded.
    ok = close(fd) == 0 && ok && rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}

// Must run while the atlas still holds its alpha pixels; without them `alpha` ends up empty. Only
// the first font is taken, which fits the single font RestoringBuild accepts. The font file's
// details and the pictures are not filled in here.
void Capture(const ImFontAtlas& atlas, Contents& out) {
    out.width = atlas.TexWidth;
    out.height = atlas.TexHeight;
    const size_t bytes = size_t(atlas.TexWidth) * size_t(atlas.TexHeight);
    out.alpha.assign(atlas.TexPixelsAlpha8,
                     atlas.TexPixelsAlpha8 ? atlas.TexPixelsAlpha8 + bytes : atlas.TexPixelsAlpha8);
    out.rects.clear();
    for (const ImFontAtlasCustomRect& r : atlas.CustomRects)
        out.rects.push_back({r.Width, r.Height, r.X, r.Y});
    out.glyphs.clear();
    if (atlas.Fonts.empty()) return;
    const ImFont& font = *atlas.Fonts[0];
    out.fontSize = font.FontSize;
    out.ascent = font.Ascent;
    out.descent = font.Descent;
    for (const ImFontGlyph& g : font.Glyphs) {
        // The lookup table makes the tab from the space at every build.
        if (g.Codepoint == '\t') continue;
        out.glyphs.push_back(
            {g.Codepoint, g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
    }
}

bool Restore(ImFontAtlas& atlas, const Contents& contents) {
    if (contents.width <= 0 || contents.height <= 0 ||
        contents.alpha.size() != size_t(contents.width) * size_t(contents.height))
        return false;
    // ImGui keeps only a pointer to the builder, hence the static object.
    static const ImFontBuilderIO builder{RestoringBuild};
    const ImFontBuilderIO* before = atlas.FontBuilderIO;
    restoring = &contents;
    atlas.FontBuilderIO = &builder;
    const bool ok = atlas.Build();
    // Put back after a failure as well, so a later Build() uses the atlas's former builder. The
    // shared pointer allows one restore at a time.
    atlas.FontBuilderIO = before;
    restoring = nullptr;
    return ok;
}

}  // namespace platform::ui::atlas_cache

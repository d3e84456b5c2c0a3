// A directory tree a test makes for itself, removed when it goes.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

// Owns a uniquely named directory under /tmp from construction to destruction. Paths given to its
// methods are relative to that root, and copying is disabled because two owners would both delete
// the tree.
class TempTree {
  public:
    explicit TempTree(const std::string& prefix = "vistrel_tree") {
        std::string pattern = "/tmp/" + prefix + "_XXXXXX";
        // mkdtemp replaces the X's inside pattern itself.
        root_ = mkdtemp(pattern.data());
    }
    ~TempTree() { std::filesystem::remove_all(root_); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string Path(const std::string& rel = "") const {
        return rel.empty() ? root_ : root_ + "/" + rel;
    }
    void Write(const std::string& rel, const std::string& content, bool executable = false) const {
        std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
        // The temporary stream closes at the end of this statement, so the content is written
        // before chmod runs.
        std::ofstream(Path(rel), std::ios::binary) << content;
        if (executable) chmod(Path(rel).c_str(), 0755);
    }
    void Dir(const std::string& rel) const { std::filesystem::create_directories(Path(rel)); }

  private:
    std::string root_;
};

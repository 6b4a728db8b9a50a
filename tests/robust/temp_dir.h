// A private temporary directory for one test, removed with what it holds.
#ifndef TESTS_ROBUST_TEMP_DIR_H
#define TESTS_ROBUST_TEMP_DIR_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// Makes a uniquely named directory on construction and deletes the whole tree on destruction, so
// files from write() last only as long as the object. Copying is deleted, since a second owner
// would remove the directory under the first.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "barcos-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so path_ is taken only afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir()
    {
        // A failed removal is dropped here, not thrown from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        const std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }

private:
    std::filesystem::path path_;
};

#endif

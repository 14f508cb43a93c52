// write_java_forms JAVA_DIR TABLE: writes the Java forms of the host classes under JAVA_DIR (and the list of
// them, JAVA_DIR/sources.txt, for javac) and their native table as the C++ file TABLE.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/java/GameClasses.h"
#include "host/vm/JavaForms.h"

namespace fs = std::filesystem;

namespace {

bool write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_java_forms JAVA_DIR TABLE\n";
        return 2;
    }
    host::jvm::World world;
    host::java::installGameClasses(world, host::java::HostSettings{});
    host::vm::JavaForms forms(world);
    const fs::path root = argv[1];
    std::string list;
    for (const auto& file : forms.javaSources()) {
        if (!write(root / file.path, file.text)) return 1;
        // Quoted, as javac reads an argument file.
        list += '"';
        list += (root / file.path).string();
        list += "\"\n";
    }
    if (!write(root / "sources.txt", list) || !write(argv[2], forms.nativeTable())) {
        std::cerr << "write_java_forms: cannot write the Java forms\n";
        return 1;
    }
    return 0;
}

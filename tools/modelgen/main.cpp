// modelgen <description.txt> -o <out.DAT>
// Compiles a model description into a model data file. Errors go to
// stderr as "file:line: message" and give exit code 1; bad usage gives 2.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "modelgen.h"

namespace {

int usage()
{
    std::cerr << "usage: modelgen <description.txt> -o <out.DAT>\n";
    return 2;
}

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

// Writes through a temporary file and a rename, so that a failed run never
// leaves a half-written model for the build to pick up.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o") {
            if (++i >= argc || !output.empty())
                return usage();
            output = argv[i];
        } else if (input.empty() && !a.empty() && a[0] != '-') {
            input = a;
        } else {
            return usage();
        }
    }
    if (input.empty() || output.empty())
        return usage();

    std::string text;
    if (!readFile(input, text)) {
        std::cerr << input << ": cannot read the description\n";
        return 1;
    }
    modelgen::Result r = modelgen::compile(text, input);
    if (!r.ok()) {
        std::cerr << r.error << "\n";
        return 1;
    }
    if (!writeFile(output, r.bytes)) {
        std::cerr << output << ": cannot write the model data\n";
        return 1;
    }
    return 0;
}

#pragma once
// Reads a glTF 2.0 binary into a Model (contract in Model.h). The file is a 12-byte header, a JSON
// chunk and an optional binary chunk; every offset, count and index in the JSON is checked against
// what it points into before it is read, so no input reads outside the file or allocates more than
// the file could describe.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Model.h"

class GlbReader {
public:
    // `file` names the model in errors. Null with `error` set ("<file>: <field>: what is wrong").
    static std::shared_ptr<Model> Read(std::string_view bytes, const std::string& file, std::string& error);
};

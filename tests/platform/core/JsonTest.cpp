/*
 * Pins down the nesting limit of Json::Parse, the path its error names, and the refusal of cut-off
 * or trailing text.
 */
#include <gtest/gtest.h>

#include "platform/core/Json.h"

namespace {
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonTest, ParsesUpToTheDepthBoundAndNamesWhereItIsPassed) {
    std::string error;
    auto atBound = Json::Parse(Nested(Json::kMaxDepth), "f.json", error);
    ASSERT_TRUE(atBound) << error;
    EXPECT_EQ(atBound->dump(), Nested(Json::kMaxDepth));

    // The outer object, the array and the object in it use three levels, so this lands exactly on
    // the bound. The extra bracket two lines down goes one past it.
    std::string inner = Nested(Json::kMaxDepth - 3);
    EXPECT_TRUE(Json::Parse(R"({"a": [1, {"b": )" + inner + "}]}", "f.json", error)) << error;
    EXPECT_FALSE(Json::Parse(R"({"a": [1, {"b": [)" + inner + "]}]}", "f.json", error));
    EXPECT_EQ(error, "f.json: a[1].b[0][0][0][0][0]...: nested deeper than 256 levels");

    EXPECT_FALSE(Json::Parse(R"({"a": [1, )", "f.json", error));
    EXPECT_EQ(error.rfind("f.json: not valid JSON: ", 0), 0u) << error;
    EXPECT_FALSE(Json::Parse(R"({"a": 1} x)", "f.json", error)) << "text after the value";
}
}  // namespace

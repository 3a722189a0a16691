/*
 * Runs the root scan over a table of SVG texts and checks two answers for each: whether a usable
 * root element was found, and what its data-pivot attribute holds. A root without the attribute
 * still scans, and Get then answers an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/atlas/SvgRootAttributes.h"

namespace {

using atlas::SvgRootAttributes;

TEST(SvgRootAttributesTest, ReadsThePivotOfTheRootElementOnly) {
    struct Case {
        const char* text;
        std::optional<std::string> pivot;
        bool hasRoot;  // false: the scan finds no usable root element
    };
    // The first row hides a decoy pivot in a comment; the xdata-pivot row shows that names must
    // match whole; an unclosed or unquoted value costs the whole root.
    const Case cases[] = {
        {R"(<?xml version="1.0"?><!-- <svg data-pivot="9 9"> --><!DOCTYPE svg><svg data-pivot='0 1' width="2">)",
         "0 1", true},
        {"<svg\n  xmlns:xlink=\"x\"\n  data-pivot = \"0.1 0.2\"/>", "0.1 0.2", true},
        {R"(<svg xdata-pivot="1 1" data-pivotx="2 2">)", std::nullopt, true},
        {R"(<svg width="4"><g data-pivot="1 1"/></svg>)", std::nullopt, true},
        {R"(<svgx data-pivot="1 1">)", std::nullopt, false},
        {R"(<g><svg data-pivot="1 1">)", std::nullopt, false},
        {R"(<svg data-pivot="1 1)", std::nullopt, false},
        {R"(<svg data-pivot=1>)", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto attributes = SvgRootAttributes::Scan(c.text);
        ASSERT_EQ(attributes.has_value(), c.hasRoot);
        if (attributes) {
            EXPECT_EQ(attributes->Get("data-pivot"), c.pivot);
        }
    }
}

}  // namespace

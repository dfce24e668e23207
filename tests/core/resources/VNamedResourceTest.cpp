#include "core/resources/VNamedResource.h"
#include "core/resources/VResourceNames.h"
#include "core/resources/VResourceTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(VNamedResource, NameHashesFollowThirtyOneTimesRule)
{
    EXPECT_EQ(vhashResourceName("SystemDevice_xml"), 954066525u);
    EXPECT_EQ(vhashResourceName("SystemDevice_xml"), 0x38DDE65Du);
    EXPECT_EQ(vhashResourceName("abc"), 96354u);
    EXPECT_EQ(vhashResourceName(""), 0u);
}

TEST(VNamedResource, HighBytesHashAsNegativeValues)
{
    // 0xE9 adds -23, not 233.
    EXPECT_EQ(vhashResourceName("\xE9"), static_cast<uint32_t>(-23));
    EXPECT_EQ(vhashResourceName("a\xE9"), 31u * 97u - 23u);
    EXPECT_EQ(vhashResourceName("\x80"), static_cast<uint32_t>(-128));
}

TEST(VNamedResource, NullAndEmptyNamesGiveNullWithSizeZero)
{
    int32_t size = 42;
    EXPECT_EQ(vgetNamedResource(nullptr, size), nullptr);
    EXPECT_EQ(size, 0);
    size = 42;
    EXPECT_EQ(vgetNamedResource("", size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST(VNamedResource, FindsTheSystemDeviceDocumentOnlyByItsResourceName)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource("SystemDevice_xml", size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_GT(size, 0);
    EXPECT_EQ(std::string(bytes, 5), "<?xml");

    struct Miss { const char* name; };
    for (auto miss : { Miss { "systemdevice_xml" }, Miss { "SystemDevice.xml" }, Miss { "SystemDevice_xm" },
                       Miss { "NoSuchResource_png" } })
    {
        size = 7;
        EXPECT_EQ(vgetNamedResource(miss.name, size), nullptr) << miss.name;
        EXPECT_EQ(size, 0) << miss.name;
    }

    const auto resourceForm = vresourceNameOf("SystemDevice.xml");
    EXPECT_EQ(resourceForm, "SystemDevice_xml");
    EXPECT_EQ(vgetNamedResource(resourceForm.c_str(), size), bytes);
}

TEST(VNamedResource, FileNameRuleTurnsDotsAndDashesIntoUnderscores)
{
    EXPECT_EQ(vresourceNameOf("bg-1.png"), "bg_1_png");
    EXPECT_EQ(vresourceNameOf("ASHLY_NE1600.xml"), "ASHLY_NE1600_xml");
    EXPECT_EQ(vresourceNameOf("HEADER_dxf"), "HEADER_dxf");
}

TEST(VNamedResource, ANameWithTheSameHashFindsThatResource)
{
    ASSERT_EQ(vhashResourceName("HEADER_dyG"), vhashResourceName("HEADER_dxf"));
    int32_t templateSize = 0;
    int32_t collidingSize = 0;
    const char* headerTemplate = vgetNamedResource("HEADER_dxf", templateSize);
    ASSERT_NE(headerTemplate, nullptr);
    EXPECT_EQ(vgetNamedResource("HEADER_dyG", collidingSize), headerTemplate);
    EXPECT_EQ(collidingSize, templateSize);
}

TEST(VNamedResource, EveryResourceEndsWithAnUncountedZeroByte)
{
    ASSERT_GT(vresourceTableSize, 0);
    for (int32_t i = 0; i < vresourceTableSize; ++i)
    {
        const auto& entry = vresourceTable[i];
        EXPECT_GE(entry.size, 0);
        EXPECT_EQ(entry.bytes[entry.size], 0) << "entry " << i;
        if (i > 0)
        {
            EXPECT_LT(vresourceTable[i - 1].key, entry.key) << "table not sorted at " << i;
        }
    }

    int32_t size = 0;
    const char* document = vgetNamedResource("SystemDevice_xml", size);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::strlen(document), static_cast<size_t>(size));
}

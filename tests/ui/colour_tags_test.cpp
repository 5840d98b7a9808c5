// Colour tags: at most one of the three properties on a control, set and removed as
// the tag asks, on exactly the panel or the figure statics.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "resources/resource_ids.h"
#include "controls/colour_tags.h"

namespace {

// Property names for tags 1 to 3, indexed by tag minus one; tagBits reads them with GetPropA to
// see what colourTagOf cannot show, such as two tags at once.
const char* const kTagNames[3] = {"_Static_Color1", "_Static_Color2", "_Static_Color3"};

// A top-level window holding statics with every id of both groups and two others.
class ColourTagsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = CreateWindowA("STATIC", "tags", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        // A fatal failure here ends SetUp, so gtest skips the test body instead of running it on a
        // window missing some ids.
        for (int id : allIds())
            ASSERT_NE(CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, window_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    GetModuleHandleA(nullptr), nullptr),
                      nullptr);
    }
    // DestroyWindow also destroys every child static, so each test starts from fresh controls with
    // no properties.
    void TearDown() override { DestroyWindow(window_); }

    // The two ids outside both groups let GroupsTagExactlyTheirStatics check that a group call
    // leaves other controls untouched.
    static std::vector<int> allIds() {
        std::vector<int> ids(std::begin(panelStaticIds), std::end(panelStaticIds));
        ids.insert(ids.end(), std::begin(figureStaticIds), std::end(figureStaticIds));
        ids.push_back(IDC_PROFILE_LIST);
        ids.push_back(IDC_CLOSE);
        return ids;
    }

    // The tags a control carries, as a bit set (bit 0 for tag 1 ...).
    int tagBits(int id) const {
        // Tag 3 alone gives 4; tags 1 and 3 together give 5, which only hand-set properties can
        // produce.
        int bits = 0;
        for (int i = 0; i < 3; ++i)
            bits |= GetPropA(GetDlgItem(window_, id), kTagNames[i]) != nullptr ? 1 << i : 0;
        return bits;
    }

    HWND window_ = nullptr;
};

TEST_F(ColourTagsTest, EveryChangeLeavesAtMostTheNewTag) {
    const int anyOtherValue = 7;
    // Every pair of tags, including a tag to itself. An out-of-range target such as 7 must clear
    // all three, so expected becomes 0. For from 2 to 3, expected is 3 and the bits are 1 << 2 =
    // 4: the old tag 2 is gone.
    for (int from : {0, 1, 2, 3}) {
        for (int to : {0, 1, 2, 3, anyOtherValue}) {
            setColourTag(window_, IDC_LABEL_1, from);
            setColourTag(window_, IDC_LABEL_1, to);
            const int expected = to >= 1 && to <= 3 ? to : 0;
            EXPECT_EQ(colourTagOf(GetDlgItem(window_, IDC_LABEL_1)), expected)
                << from << " to " << to;
            EXPECT_EQ(tagBits(IDC_LABEL_1), expected == 0 ? 0 : 1 << (expected - 1))
                << from << " to " << to;
        }
    }
}

TEST_F(ColourTagsTest, TagOfIsTestedInOrderOneTwoThree) {
    // Only a hand-set control can carry two; the lower tag wins.
    HWND control = GetDlgItem(window_, IDC_FIGURE_LIFE);
    // Tags 3 and 2 are set directly here, bypassing setColourTag; the setColourTag call with 0 at
    // the end must clear all three.
    SetPropA(control, kTagNames[2], reinterpret_cast<HANDLE>(1));
    SetPropA(control, kTagNames[1], reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(colourTagOf(control), 2);
    SetPropA(control, kTagNames[0], reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(colourTagOf(control), 1);
    setColourTag(window_, IDC_FIGURE_LIFE, 0);
    EXPECT_EQ(colourTagOf(control), 0);
}

TEST_F(ColourTagsTest, GroupsTagExactlyTheirStatics) {
    tagPanelStatics(window_, 1);
    tagFigureStatics(window_, 3);
    for (int id : panelStaticIds)
        EXPECT_EQ(tagBits(id), 1) << id;
    for (int id : figureStaticIds)
        EXPECT_EQ(tagBits(id), 4) << id;
    EXPECT_EQ(tagBits(IDC_PROFILE_LIST), 0);
    EXPECT_EQ(tagBits(IDC_CLOSE), 0);

    // The bits must be exactly 2, not 3: re-tagging replaces tag 1 rather than adding to it.
    tagPanelStatics(window_, 2); // quitter mode
    for (int id : panelStaticIds)
        EXPECT_EQ(tagBits(id), 2) << id;

    tagFigureStatics(window_, 0);
    tagPanelStatics(window_, 0);
    for (int id : allIds())
        EXPECT_EQ(tagBits(id), 0) << id;
}

TEST_F(ColourTagsTest, MissingControlsAreSkipped) {
    // With one panel child destroyed, the rest of the group must still be tagged, and a null
    // control reads as tag 0.
    DestroyWindow(GetDlgItem(window_, IDC_PANEL_DETAIL));
    tagPanelStatics(window_, 1);
    EXPECT_EQ(tagBits(IDC_PANEL_CAPTION_1), 1);
    EXPECT_EQ(tagBits(IDC_PANEL_CAPTION_3), 1);
    EXPECT_EQ(colourTagOf(nullptr), 0);
}

} // namespace

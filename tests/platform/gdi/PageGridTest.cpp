#include <gtest/gtest.h>

#include "platform/gdi/PageGrid.h"

namespace orv {
namespace {

constexpr PrinterPage kA4Portrait{210, 297, 4961, 7016};
constexpr PrinterPage kA4Landscape{297, 210, 7016, 4961};

TEST(PageGrid, A4PortraitPutsTheSquareOnTheWidth) {
    PageGrid g;
    ASSERT_EQ(ComputePageGrid(kA4Portrait, 2010, 1210, &g), PageGridStatus::Ok);
    // L = 210 x 1000 / 198 = 1060.6
    EXPECT_EQ(g.pageWidth, 1060);
    EXPECT_EQ(g.pageHeight, 1499);  // int(1060.6 x 7016 / 4961)
    EXPECT_EQ(g.pageSquare, 1060);
    EXPECT_EQ(g.columns, 2);
    EXPECT_EQ(g.rows, 1);
    EXPECT_EQ(g.pages, 2);
    // the page square fills the paper's width
    EXPECT_NEAR(g.scaleX * g.pageSquare, 4961, 1);
    // a unit is as long on paper across as down (the pixels are not quite square)
    EXPECT_NEAR(g.scaleX / 4961 * 210, g.scaleY / 7016 * 297, 1e-12);
    EXPECT_EQ(g.drawWidth, 1060);
    EXPECT_EQ(g.drawHeight, 1499);
    // page 2 starts one drawing-rectangle width to the right
    EXPECT_EQ(PageOriginOf(g, 1).x, 0);
    EXPECT_EQ(PageOriginOf(g, 2).x, g.drawWidth);
    EXPECT_EQ(PageOriginOf(g, 2).y, 0);
}

TEST(PageGrid, A4LandscapeKeepsTheSquareOnTheShortSideAndWidensThePage) {
    PageGrid g;
    ASSERT_EQ(ComputePageGrid(kA4Landscape, 2010, 1210, &g), PageGridStatus::Ok);
    EXPECT_EQ(g.pageWidth, 1499);
    EXPECT_EQ(g.pageHeight, 1060);
    EXPECT_EQ(g.pageSquare, 1060);
    EXPECT_NEAR(g.scaleY * g.pageSquare, 4961, 1);
    EXPECT_EQ(g.columns, 2);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.pages, 4);
    // row by row: page 3 opens the second row
    EXPECT_EQ(PageOriginOf(g, 3).x, 0);
    EXPECT_EQ(PageOriginOf(g, 3).y, g.drawHeight);
    EXPECT_EQ(PageOriginOf(g, 4).x, g.drawWidth);
}

TEST(PageGrid, TheEmptyDiagramIsOnePage) {
    PageGrid g;
    ASSERT_EQ(ComputePageGrid(kA4Portrait, 110, 110, &g), PageGridStatus::Ok);
    EXPECT_EQ(g.pages, 1);
}

TEST(PageGrid, EqualSidesCountAsPortrait) {
    PageGrid g;
    ASSERT_EQ(ComputePageGrid(PrinterPage{200, 200, 1000, 2000}, 110, 110, &g), PageGridStatus::Ok);
    EXPECT_EQ(g.pageWidth, 1010);
    EXPECT_EQ(g.pageHeight, 2020);  // L x (vertical / horizontal resolution)
}

TEST(PageGrid, ZeroSizesOrResolutionsAreRefused) {
    for (const PrinterPage& p : {PrinterPage{0, 297, 4961, 7016}, PrinterPage{210, 0, 4961, 7016},
                                 PrinterPage{210, 297, 0, 7016}, PrinterPage{210, 297, 4961, 0},
                                 PrinterPage{-210, 297, 4961, 7016}, PrinterPage{210, 297, 100000000, 1}}) {
        PageGrid g;
        // the last: a page height that truncates to nothing
        EXPECT_EQ(ComputePageGrid(p, 110, 110, &g), PageGridStatus::NoPrinterPage)
            << p.widthMM << " " << p.heightMM << " " << p.widthPixels << " " << p.heightPixels;
    }
}

TEST(PageGrid, MoreThanTenThousandPagesAreRefused) {
    PageGrid g;
    // 100 x 100 pages exactly
    EXPECT_EQ(ComputePageGrid(kA4Portrait, 100 * 1060, 100 * 1499, &g), PageGridStatus::Ok);
    EXPECT_EQ(g.pages, 10'000);
    EXPECT_EQ(ComputePageGrid(kA4Portrait, 100 * 1060 + 1, 100 * 1499, &g), PageGridStatus::TooManyPages);
    EXPECT_EQ(g.pages, 10'100);
    // the largest picture the 32-bit coordinates allow still counts right
    EXPECT_EQ(ComputePageGrid(kA4Portrait, 2147483657LL, 2147483657LL, &g), PageGridStatus::TooManyPages);
    EXPECT_EQ(g.columns, 2147483657LL / 1060 + 1);
    EXPECT_EQ(g.pages, g.columns * g.rows);
}

}  // namespace
}  // namespace orv

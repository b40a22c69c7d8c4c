/*
 * Paints single shapes into small images and reads pixels back to check coverage, scaling, polygon
 * winding, strokes, gradients and glow. A canvas draws into the image it was given, so each test
 * paints first and then samples that image at points chosen well inside, just outside or on the
 * edge of the shape.
 */
#include <gtest/gtest.h>

#include "engine/video/Canvas.h"

using namespace engine;

namespace {
uint8_t AlphaAt(const Image& image, int x, int y) { return image.At(x, y)[3]; }
}  // namespace

TEST(Canvas, FilledCircleCoversItsCentreWithSoftEdges) {
  Image image(64, 64);
  Canvas canvas(image);
  canvas.Fill(Shape::Circle({32, 32}, 20), Paint::Solid(Color::FromHex(0xff2040)));
  EXPECT_EQ(image.Pixel(32, 32), 0xff2040ffu);
  EXPECT_EQ(AlphaAt(image, 0, 0), 0);
  EXPECT_EQ(AlphaAt(image, 63, 63), 0);
  // The centre of this pixel is (46.5, 46.5), about 20.5 from the circle's centre, so just past
  // the radius of 20.
  EXPECT_EQ(AlphaAt(image, 32 + 14, 32 + 14), 0);  // inside the square, outside the circle
  // Somewhere along the rim coverage must be partial, not a hard step.
  int partial = 0;
  // Row 20 cuts the circle above its centre and crosses the rim once on each side, so at least one
  // soft pixel is expected per crossing.
  for (int x = 0; x < 64; ++x) {
    uint8_t a = AlphaAt(image, x, 20);
    partial += a > 0 && a < 255;
  }
  EXPECT_GE(partial, 2);
}

TEST(Canvas, ScaledCanvasPaintsInLogicalPixels) {
  Image image(64, 64);
  Canvas canvas(image, 2);
  canvas.Fill(Shape::RoundRect({4, 4, 24, 24}, 6), Paint::Solid(Color::White()));
  EXPECT_EQ(AlphaAt(image, 32, 32), 255);  // logical (16, 16)
  // Pixel (9, 9) is centred on logical (4.75, 4.75): inside the rectangle's bounds, but about 7.4
  // from the corner arc's centre (10, 10), whose radius is 6.
  EXPECT_EQ(AlphaAt(image, 9, 9), 0);      // the rounded-off corner
  EXPECT_EQ(AlphaAt(image, 60, 60), 0);
}

TEST(Canvas, TrianglesOfEitherWindingFillTheirOwnHalf) {
  Image cw(40, 40), ccw(40, 40);
  Canvas(cw).Fill(Shape::Polygon({{0, 0}, {40, 0}, {0, 40}}), Paint::Solid(Color::White()));
  Canvas(ccw).Fill(Shape::Polygon({{0, 0}, {0, 40}, {40, 0}}), Paint::Solid(Color::White()));
  for (const Image* image : {&cw, &ccw}) {
    EXPECT_EQ(AlphaAt(*image, 5, 5), 255);
    EXPECT_EQ(AlphaAt(*image, 35, 35), 0);
  }
}

TEST(Canvas, StrokeLeavesTheMiddleEmptyAndGradientsRunEndToEnd) {
  Image image(64, 64);
  Canvas canvas(image);
  canvas.Stroke(Shape::Circle({32, 32}, 20), 4,
                Paint::Linear({0, 0}, Color::FromHex(0xff0000), {0, 64}, Color::FromHex(0x0000ff)));
  EXPECT_EQ(AlphaAt(image, 32, 32), 0);
  // Both sampled pixels are centred 19.5 from the circle's centre, inside a band 4 wide around
  // radius 20.
  const uint8_t* top = image.At(32, 12);
  const uint8_t* bottom = image.At(32, 51);
  EXPECT_EQ(top[3], 255);
  EXPECT_GT(top[0], top[2]);        // reddish near the top
  EXPECT_GT(bottom[2], bottom[0]);  // bluish near the bottom
}

TEST(Canvas, GlowFadesOutsideTheShapeAndCompositesUnderIt) {
  Image image(64, 64);
  Canvas canvas(image);
  Shape ball = Shape::Circle({32, 32}, 10);
  canvas.Glow(ball, 4, Color::FromHex(0x00ff00), {0, 0});
  uint8_t near = AlphaAt(image, 32 + 12, 32), far = AlphaAt(image, 32 + 20, 32);
  EXPECT_GT(near, far);
  EXPECT_GT(near, 0);
  // Painting half-transparent white over opaque green lifts red from 0 to about 128 and leaves
  // green at 255.
  canvas.Fill(ball, Paint::Solid(Color(1, 1, 1, 0.5f)));
  const uint8_t* centre = image.At(32, 32);
  EXPECT_GE(centre[3], 250);       // a (nearly) opaque glow under a half-transparent fill
  EXPECT_NEAR(centre[0], 128, 2);  // half white over green
  EXPECT_NEAR(centre[1], 255, 1);
}

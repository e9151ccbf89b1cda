/*
 * Holds an outline of vertices, draws it filled or as lines, and tests points against it. Changes
 * to the vertices clear meshBuilt, and the next draw has buildMesh make the mesh again before it
 * goes to currentRenderer. A filled outline is cut into triangles by triangulate, lines simply
 * join neighbours in a closed loop. containsPoint works from the vertices alone and needs no mesh.
 */
#include "qel/sprites/Polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "qel/core/Stop.h"
#include "qel/math/MatrixMath.h"
#include "qel/sprites/Renderer.h"

namespace qel {

namespace {

// The angle from a to b, signed by the turn; 0 for opposite vectors and not a
// number when either is zero.
double signedAngle(const Vec2& a, const Vec2& b) {
  const double cross = a.x * b.y - a.y * b.x;
  const double sign = cross > 0 ? 1 : cross < 0 ? -1 : 0;
  // Rounding can push the cosine of (anti)parallel vectors just past +-1,
  // where acos gives not-a-number and would turn the whole sum into "outside".
  const double cosine = (a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
  // A zero vector's not-a-number passes through clamp unchanged and reaches the caller's sum.
  return sign * std::acos(std::clamp(cosine, -1.0, 1.0));
}

}  // namespace

Polygon::Polygon() {
  type = "Polygon";
  addProperty("vertices", vertices);
}

// Starting from the default constructor gives the copy its own type and "vertices" property before
// the values are assigned.
Polygon::Polygon(const Polygon& other) : Polygon() {
  *this = other;
}

Polygon& Polygon::operator=(const Polygon& other) {
  if (this == &other) return *this;
  Node::operator=(other);
  vertices = other.vertices;
  // The mesh is not copied: this polygon builds its own at the next draw.
  mesh.reset();
  meshBuilt = false;
  return *this;
}

Polygon::~Polygon() = default;

std::vector<Vec2> Polygon::getVertices() const {
  return {vertices.begin(), vertices.end()};
}

void Polygon::setVertices(const std::vector<Vec2>& newVertices) {
  vertices.assign(newVertices.begin(), newVertices.end());
  meshBuilt = false;
}

// Every change of the vertices marks the mesh for rebuilding, so a polygon
// that was drawn never keeps drawing an outline it no longer has.
void Polygon::addVertex(const Vec2& vertex) {
  vertices.push_back(vertex);
  meshBuilt = false;
}

// This flips the turn of the outline, on which triangulate depends when it looks for ears.
void Polygon::reverse() {
  std::vector<Vec2> reversed = getVertices();
  std::reverse(reversed.begin(), reversed.end());
  setVertices(reversed);
}

template <class Change>
Polygon& Polygon::changeEach(Change change) {
  for (Vec2Property& vertex : vertices) change(vertex);
  meshBuilt = false;
  return *this;
}

Polygon& Polygon::operator+=(const Vec2& v) {
  return changeEach([&](Vec2& p) { p.x += v.x, p.y += v.y; });
}

Polygon& Polygon::operator-=(const Vec2& v) {
  return changeEach([&](Vec2& p) { p.x -= v.x, p.y -= v.y; });
}

Polygon& Polygon::operator*=(double s) {
  return changeEach([&](Vec2& p) { p.x *= s, p.y *= s; });
}

Polygon& Polygon::operator/=(double s) {
  return changeEach([&](Vec2& p) { p.x /= s, p.y /= s; });
}

void Polygon::rotate(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both coordinates are computed before p is assigned, so the new y still uses the old x. The
  // turn is about the origin, in radians: (1, 0) turned by pi/2 comes to (0, 1).
  changeEach([&](Vec2& p) { p = Vec2{c * p.x - s * p.y, s * p.x + c * p.y}; });
}

Polygon operator+(const Polygon& polygon, const Vec2& v) {
  return Polygon(polygon) += v;
}
Polygon operator-(const Polygon& polygon, const Vec2& v) {
  return Polygon(polygon) -= v;
}
Polygon operator*(const Polygon& polygon, double s) {
  return Polygon(polygon) *= s;
}
Polygon operator/(const Polygon& polygon, double s) {
  return Polygon(polygon) /= s;
}

// The result is a new polygon that takes over only the draw type and the moved vertices, not the
// node's other properties.
Polygon operator*(const Mat4& matrix, const Polygon& polygon) {
  std::vector<Vec2> moved;
  moved.reserve(polygon.vertices.size());
  for (const Vec2& v : polygon.vertices) {
    const Vec4 p = matrix * Vec4{v.x, v.y, 0, 1};
    moved.push_back({p.x / p.w, p.y / p.w});
  }
  Polygon result;
  result.drawType = polygon.drawType;
  result.setVertices(moved);
  return result;
}

void Polygon::draw() {
  // This holds for lines as well: two vertices draw nothing.
  if (size() < 3) return;
  // Mesh indices are 16-bit and read as signed by RendererGL1: a longer
  // outline would index past the arrays handed to OpenGL.
  if (size() > maxDrawnVertices) {
    warn("polygon %s has %d vertices; at most %d are drawn.\n", name.c_str(),
                size(), maxDrawnVertices);
    return;
  }
  buildMesh();
  if (!currentRenderer) stop("Attempt to draw polygon with no renderer.\n");
  currentRenderer->drawNode(mesh.get(), *this);
}

void Polygon::buildMesh() {
  if (meshBuilt) return;
  if (!mesh) mesh = std::make_unique<Mesh>();
  const int n = size();
  if (drawType != filledDrawType && drawType != linesDrawType)
    stop("drawtype unknown: %d\n", drawType);
  const bool lines = drawType == linesDrawType;
  mesh->primitive = lines ? Mesh::linesPrimitive : Mesh::trianglesPrimitive;
  // Lines need one pair of indices per vertex, and a filled outline at most n - 2 triangles: 5
  // vertices give up to 3.
  mesh->allocate(n, lines ? n : std::max(0, n - 2));
  for (int k = 0; k < n; ++k) {
    mesh->vertices[3 * k] = static_cast<float>(vertices[k].x);
    mesh->vertices[3 * k + 1] = static_cast<float>(vertices[k].y);
    mesh->vertices[3 * k + 2] = 0;
  }
  if (lines) {
    for (int j = 0; j < n; ++j) {
      mesh->indices[2 * j] = static_cast<std::uint16_t>(j);
      // The remainder joins the last vertex to the first, which closes the loop.
      mesh->indices[2 * j + 1] = static_cast<std::uint16_t>((j + 1) % n);
    }
  } else {
    // triangulate may stop early, so the count becomes the number of triangles really written.
    mesh->elementCount = triangulate();
  }
  meshBuilt = true;
}

// Cuts off ears: a corner whose triangle holds no other remaining vertex is written and its tip
// removed, until two vertices are left or a full pass finds no ear. The square (0,0), (1,0),
// (1,1), (0,1) gives 0 1 2, loses vertex 1, then gives 0 2 3.
int Polygon::triangulate() {
  int n = size();
  std::vector<int> remaining(static_cast<size_t>(std::max(n, 0)));
  std::iota(remaining.begin(), remaining.end(), 0);
  int written = 0;
  int k = 0;
  while (k < n && n > 2) {
    const int ia = remaining[k], ic = remaining[(k + 1) % n], ib = remaining[(k + 2) % n];
    const Vec2 &a = vertices[ia], &c = vertices[ic], &b = vertices[ib];
    const Vec2 u{c.x - a.x, c.y - a.y}, v{b.x - a.x, b.y - a.y};
    const double cross = u.x * v.y - u.y * v.x;
    // Only a turn with cross at least 0 makes an ear. A corner on a straight line counts too: its
    // flat triangle covers nothing, but its tip gets removed.
    bool ear = cross >= 0;
    // On one line (cross 0) nothing can lie strictly inside the triangle.
    for (int m = (k + 3) % n; ear && cross != 0 && m != k; m = (m + 1) % n) {
      const Vec2& d = vertices[remaining[m]];
      const Vec2 w{d.x - a.x, d.y - a.y};
      // s and t place d as a + s * u + t * v. The strict comparisons below let a vertex on the
      // triangle's border, such as a repeated corner, leave the ear valid.
      const double s = (w.x * v.y - w.y * v.x) / cross;
      const double t = (u.x * w.y - u.y * w.x) / cross;
      ear = !(s > 0 && t > 0 && s + t < 1);
    }
    if (!ear) {
      ++k;
      continue;
    }
    std::uint16_t* triangle = &mesh->indices[3 * written++];
    triangle[0] = static_cast<std::uint16_t>(ia);
    triangle[1] = static_cast<std::uint16_t>(ic);
    triangle[2] = static_cast<std::uint16_t>(ib);
    remaining.erase(remaining.begin() + (k + 1) % n);
    --n;
    // Removing a tip can turn a corner that was refused before into an ear, so the search begins
    // again.
    k = 0;
  }
  return written;
}

bool Polygon::containsPoint(const Vec2& point) {
  if (vertices.empty()) return false;
  double sum = 0;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec2& p = vertices[i];
    const Vec2& q = vertices[(i + 1) % vertices.size()];
    sum += signedAngle({p.x - point.x, p.y - point.y}, {q.x - point.x, q.y - point.y});
  }
  // Seen from inside a simple outline the angles add up to a full turn, about 6.28 or -6.28 by
  // direction; from outside they cancel to 0, and 1 leaves room for rounding. Halfway along a
  // square's edge the sum is about 3.14, which counts as inside. Exactly on a vertex it is not a
  // number, so both comparisons fail and the answer is false.
  return sum > 1 || sum < -1;
}

}  // namespace qel

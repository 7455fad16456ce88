/*
 * Collects vertices and triangle indices for one graphic and groups the triangles into batches by
 * texture. BeginBatch opens a run, and AddTriangle extends the latest one.
 */
#include "platform/CanvasMesh.h"

namespace hoopfall::platform {

CanvasMesh::CanvasMesh() {
    // Enough for a sliced panel, a radial fill or an outlined text without growing.
    vertices_.reserve(256);
    indices_.reserve(512);
    batches_.reserve(8);
}

void CanvasMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    snapVertex_ = -1;
}

void CanvasMesh::BeginBatch(const Texture* texture) {
    // Asking for the texture already in use continues its run, which saves a draw call.
    if (!batches_.empty() && batches_.back().texture == texture) return;
    batches_.push_back({texture, static_cast<int>(indices_.size()), 0});
}

int CanvasMesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
    vertices_.push_back({position, color, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void CanvasMesh::AddTriangle(int a, int b, int c) {
    if (batches_.empty()) BeginBatch(nullptr);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batches_.back().indexCount += 3;
}

int CanvasMesh::AddQuad(const Rect& rect, Color color, Vector2 uvMin, Vector2 uvMax) {
    int bl = AddVertex({rect.x, rect.y}, color, uvMin);
    int tl = AddVertex({rect.x, rect.yMax()}, color, {uvMin.x, uvMax.y});
    int tr = AddVertex({rect.xMax(), rect.yMax()}, color, uvMax);
    int br = AddVertex({rect.xMax(), rect.y}, color, {uvMax.x, uvMin.y});
    // On an empty mesh the corners are 0 to 3, giving triangles 0, 1, 2 and 0, 2, 3 that share a
    // diagonal; tl is 1.
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
    return tl;
}

}  // namespace hoopfall::platform

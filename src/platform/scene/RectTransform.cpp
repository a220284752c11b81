/*
 * Computes a node's rectangle and world matrix from its anchors, pivot, size and local transform,
 * on demand and cached. Setters store the input and call MarkDirty, which flags the subtree;
 * getters of rectangle or world values go through EnsureClean, which brings the parent up to date
 * before combining it with the local values. The cached fields are therefore valid only while
 * dirty_ is false.
 */
#include "platform/scene/RectTransform.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

Vec3 RectTransform::LocalPosition() const {
  Vec2 p = AnchorReference(ParentRect()) + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

void RectTransform::SetAnchorMin(Vec2 v) {
  anchorMin_ = v;
  MarkDirty();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  anchorMax_ = v;
  MarkDirty();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  MarkDirty();
}

void RectTransform::SetPivot(Vec2 v) {
  pivot_ = v;
  MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  MarkDirty();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  sizeDelta_ = v;
  MarkDirty();
}

void RectTransform::SetLocalScale(Vec3 v) {
  localScale_ = v;
  MarkDirty();
}

void RectTransform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void RectTransform::SetLocalPosition(Vec3 v) {
  // Solves LocalPosition backwards for the anchored position. A root with centred anchors has its
  // reference point at (540, 960), so a local position of (0, 0) stores (-540, -960).
  anchoredPosition_ = v.XY() - AnchorReference(ParentRect());
  localZ_ = v.z;
  MarkDirty();
}

void RectTransform::SetSize(Vec2 size) {
  Rect parent = ParentRect();
  // Only what the anchors do not supply goes into sizeDelta_: with anchors from 0 to 1 across a
  // 1080 wide parent, a width of 300 stores -780.
  Vec2 span = Vec2::Scale(anchorMax_ - anchorMin_, parent.Size());
  SetSizeDelta(size - span);
}

void RectTransform::ResetLocal() {
  localScale_ = {1, 1, 1};
  localRotation_ = 0;
  SetLocalPosition({});
}

Rect RectTransform::GetRect() const {
  EnsureClean();
  return rect_;
}

void RectTransform::GetWorldCorners(Vec2 (&corners)[4]) const {
  EnsureClean();
  corners[0] = world_.Apply(rect_.Min());
  corners[1] = world_.Apply({rect_.XMax(), rect_.y});
  corners[2] = world_.Apply(rect_.Max());
  corners[3] = world_.Apply({rect_.x, rect_.YMax()});
}

Rect RectTransform::WorldRect() const {
  Vec2 c[4];
  GetWorldCorners(c);
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

// Tests in local space, so a rotated rectangle is hit by its true shape and not by its WorldRect
// bounds.
bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  return GetRect().Contains(InverseTransformPoint(world));
}

Vec3 RectTransform::Position() const {
  EnsureClean();
  return {world_.tx, world_.ty, worldZ_};
}

void RectTransform::SetPosition(Vec3 world) {
  Node* parent = node_->Parent();
  // The parent's inverse matrix undoes its rotation and scale as well as its offset; z has no part
  // in the matrix and is a plain difference.
  Vec2 local = parent ? parent->Transform().InverseTransformPoint(world.XY()) : world.XY();
  float parentZ = parent ? parent->Transform().Position().z : 0;
  SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float RectTransform::Rotation() const {
  EnsureClean();
  return worldRotation_;
}

Vec3 RectTransform::LossyScale() const {
  EnsureClean();
  return lossyScale_;
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
  return LocalToWorld().Apply(local);
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
  return WorldToLocal().Apply(world);
}

const Affine2& RectTransform::LocalToWorld() const {
  EnsureClean();
  return world_;
}

void RectTransform::MarkDirty() {
  // A dirty transform's descendants are always dirty too, so the walk stops there.
  if (dirty_) return;
  dirty_ = true;
  for (const auto& child : node_->Children()) child->Transform().MarkDirty();
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vec2 lo = parentRect.Min() + Vec2::Scale(anchorMin_, parentRect.Size());
  Vec2 hi = parentRect.Min() + Vec2::Scale(anchorMax_, parentRect.Size());
  // With anchors at x 0 and 1 on the canvas, a pivot x of 0.25 gives 270; with equal anchors the
  // pivot has no effect.
  return lo + Vec2::Scale(hi - lo, pivot_);
}

Rect RectTransform::ParentRect() const {
  Node* parent = node_->Parent();
  return parent ? parent->Transform().GetRect() : Rect{0, 0, kCanvasSize.x, kCanvasSize.y};
}

void RectTransform::EnsureClean() const {
  if (!dirty_) return;
  Node* parent = node_->Parent();
  Rect parentRect = ParentRect();  // cleans the parent first
  Vec2 span = Vec2::Scale(anchorMax_ - anchorMin_, parentRect.Size());
  Vec2 size = span + sizeDelta_;
  // Shifted so that the pivot falls on (0, 0): a size of 100 with pivot 0.5 spans -50 to 50.
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  Vec2 local = AnchorReference(parentRect) + anchoredPosition_;
  // The rightmost factor applies first: scale, rotate, then move. Another order would scale or
  // swing the offset itself.
  Affine2 localMatrix = Affine2::Translate(local) * Affine2::Rotate(localRotation_) *
                        Affine2::Scale({localScale_.x, localScale_.y});
  if (parent) {
    const RectTransform& p = parent->Transform();
    // The parent's cached fields can be read directly because ParentRect has already cleaned it.
    world_ = p.world_ * localMatrix;
    worldRotation_ = p.worldRotation_ + localRotation_;
    worldZ_ = p.worldZ_ + localZ_;
    lossyScale_ = {p.lossyScale_.x * localScale_.x, p.lossyScale_.y * localScale_.y,
                   p.lossyScale_.z * localScale_.z};
  } else {
    world_ = localMatrix;
    worldRotation_ = localRotation_;
    worldZ_ = localZ_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
}

}  // namespace platform

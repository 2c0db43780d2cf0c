"""Window pixels of scene points seen by the session viewer's camera, computed with numpy alone:
the look-at matrix from (0, 1.5, 3) towards the origin with y up and the 45-degree OpenGL
perspective (depth -1 ... 1, near 0.1, far 100). Arguments: width height x y z [x y z ...];
prints "px py" per point, rows counted from the top."""
import sys

import numpy as np


def look_at(eye, centre, up):
    f = centre - eye
    f = f / np.linalg.norm(f)
    s = np.cross(f, up)
    s = s / np.linalg.norm(s)
    u = np.cross(s, f)
    m = np.identity(4)
    m[0, :3], m[1, :3], m[2, :3] = s, u, -f
    m[0, 3], m[1, 3], m[2, 3] = -s.dot(eye), -u.dot(eye), f.dot(eye)
    return m


def perspective(fovy, aspect, near, far):
    t = np.tan(fovy / 2)
    m = np.zeros((4, 4))
    m[0, 0] = 1 / (aspect * t)
    m[1, 1] = 1 / t
    m[2, 2] = -(far + near) / (far - near)
    m[2, 3] = -2 * far * near / (far - near)
    m[3, 2] = -1
    return m


def main():
    w, h = float(sys.argv[1]), float(sys.argv[2])
    coords = [float(v) for v in sys.argv[3:]]
    view = look_at(np.array([0, 1.5, 3.0]), np.zeros(3), np.array([0, 1.0, 0]))
    proj = perspective(np.radians(45), w / h, 0.1, 100)
    for i in range(0, len(coords), 3):
        clip = proj @ view @ np.array(coords[i:i + 3] + [1.0])
        ndc = clip[:3] / clip[3]
        print((ndc[0] + 1) / 2 * w, (1 - ndc[1]) / 2 * h)


main()

# Reads an e-mail file with Python's email package and prints what a mail program would
# see, one "key: value" per line (UTF-8): the headers, the defects found, and each part's
# type, charset and decoded text lines.
import email
import email.policy
import email.utils
import sys

with open(sys.argv[1], "rb") as f:
    raw = f.read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
print("bare-lf:", raw.replace(b"\r\n", b"").count(b"\n"))
print("longest-line:", max(len(l) for l in raw.split(b"\r\n")))
print("from:", msg.get("From", "<none>"))
print("to:", msg["To"])
print("subject:", msg["Subject"])
print("date:", email.utils.parsedate_to_datetime(msg["Date"]).isoformat())
print("x-unsent:", msg["X-Unsent"])
print("multipart:", msg.get_content_type())
defects = list(msg.defects)
parts = list(msg.iter_parts())
for p in parts:
    defects += list(p.defects)
print("defects:", len(defects), [type(d).__name__ for d in defects])
for p in parts:
    print("part:", p.get_content_type(), p.get_content_charset(), p["Content-Transfer-Encoding"])
    text = p.get_payload(decode=True).decode(p.get_content_charset())
    for line in text.split("\r\n"):
        print("line:", repr(line))

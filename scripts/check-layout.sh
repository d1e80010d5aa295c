#!/usr/bin/env bash
# The layout rules the compiler cannot see: the composition in src/app sits at the top and
# is included by nothing but itself (tests of the main window aside), and every project
# header is named by its folder from src/.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
hits=$(grep -rnE '#include "app/' src --include='*.h' --include='*.cpp' | grep -v '^src/app/' || true)
if [ -n "$hits" ]; then
  echo "Only src/app may include the headers of src/app:"; echo "$hits"; status=1
fi
headers=$(cd src && find . -name '*.h' -printf '%f\n' | sort -u)
for h in $headers; do
  hits=$(grep -rnE "#include \"$h\"" src tests bench --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    echo "Name the folder of $h from src/:"; echo "$hits"; status=1
  fi
done
exit $status
